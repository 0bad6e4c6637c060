#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/Guard.h"
#include "common/Log.h"
#include "platform/text/Convert.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDataFolder.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

constexpr char kBom[] = "\xFF\xFE";

// True when `records` is exactly one time-stamped record per message, in order.
bool AreStampedRecords(std::string_view records, std::initializer_list<std::string_view> messages) {
    constexpr std::string_view kMask = "[####-##-## ##:##:##.###]";
    for (std::string_view message : messages) {
        if (records.size() < kMask.size()) {
            return false;
        }
        for (std::size_t i = 0; i < kMask.size(); ++i) {
            const bool digit = records[i] >= '0' && records[i] <= '9';
            if (kMask[i] == '#' ? !digit : records[i] != kMask[i]) {
                return false;
            }
        }
        records.remove_prefix(kMask.size());
        if (!records.starts_with(message)) {
            return false;
        }
        records.remove_prefix(message.size());
    }
    return records.empty();
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = m_root / "quillora" / "officePlugins" / "log";
        m_file = m_folder / "log_common_tests.log";
    }
    void TearDown() override { LogClose(); }

    // The records of a log file after its byte-order mark, as UTF-8.
    static std::string ReadRecords(const fs::path& path) {
        const std::string bytes = testsupport::ReadFileBytes(path);
        EXPECT_EQ(bytes.substr(0, 2), kBom);
        std::u16string text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 static_cast<unsigned char>(bytes[i + 1]) << 8));
        }
        return text::Utf16ToUtf8(text);
    }

    testsupport::CTempDataFolder m_data;
    const fs::path& m_root = m_data.Path();
    fs::path m_folder;
    fs::path m_file;
};

TEST_F(LogTest, TimeStampIsFollowedByTheMessageWithoutASpace) {
    EXPECT_EQ(FormatLogTimeStamp({2018, 10, 29, 6, 17, 53, 4}) + u"text",
              u"[2018-10-29 06:17:53.004]text");
    EXPECT_EQ(FormatLogTimeStamp({999, 1, 2, 23, 5, 9, 999}), u"[ 999-01-02 23:05:09.999]");
}

TEST_F(LogTest, OpenCreatesTheFolderAndAFileThatBeginsWithAByteOrderMark) {
    std::FILE* file = LogOpen();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(LogOpen(), file);
    EXPECT_EQ(GetLogFolder(), text::Utf8ToUtf16(m_folder.string()));
    EXPECT_EQ(testsupport::ReadFileBytes(m_file), kBom);
    LogClose();
    ASSERT_NE(LogOpen(), nullptr);
    EXPECT_EQ(testsupport::ReadFileBytes(m_file), kBom);
}

TEST_F(LogTest, RecordsAreUtf16WithCrLfAndSurviveAClose) {
    ASSERT_NE(LogOpen(), nullptr);
    EXPECT_EQ(LogWrite(u"%s>>%s %d\n", u"中文", "en", 7), 0);
    LogClose();
    LogWrite(u"second\n");
    const std::string records = ReadRecords(m_file);
    EXPECT_TRUE(AreStampedRecords(records, {"中文>>en 7\r\n", "second\r\n"})) << records;
}

TEST_F(LogTest, FileIsSetAsideOnlyOnceItPassesOneMebibyte) {
    fs::create_directories(m_folder);
    std::ofstream(m_file, std::ios::binary) << kBom << std::string(1048576 - 2, 'a');
    const fs::path previous = m_folder / "log_common_tests_1.log";

    ASSERT_NE(LogOpen(), nullptr);
    LogWrite(u"x\n");
    EXPECT_FALSE(fs::exists(previous));
    const auto fullSize = fs::file_size(m_file);
    EXPECT_GT(fullSize, 1048576u);

    LogWrite(u"y\n");
    ASSERT_TRUE(fs::exists(previous));
    EXPECT_EQ(fs::file_size(previous), fullSize);
    const std::string records = ReadRecords(m_file);
    EXPECT_TRUE(AreStampedRecords(records, {"y\r\n"})) << records;
}

TEST_F(LogTest, MessagesAreDroppedWhenTheFolderCannotBeCreated) {
    const fs::path blocker = m_root / "blocker";
    std::ofstream(blocker) << "a file where the data folder should be";
    setenv("LOCALAPPDATA", blocker.c_str(), 1);
    EXPECT_EQ(LogOpen(), nullptr);
    EXPECT_EQ(LogWrite(u"lost %d\n", 1), 0);
    EXPECT_EQ(LogOpen(m_root.u16string()), nullptr);

    // Once the folder can be made, the next write opens the file again.
    setenv("LOCALAPPDATA", m_root.c_str(), 1);
    LogWrite(u"kept\n");
    EXPECT_NE(ReadRecords(m_file).find("]kept\r\n"), std::string::npos);
}

TEST_F(LogTest, LongMessagesAreKeptWhole) {
    const std::u16string message = std::u16string(5000, u'z') + u"\n";
    LogOpen();
    LogWrite(u"%s", message);
    EXPECT_NE(ReadRecords(m_file).find(std::string(5000, 'z') + "\r\n"), std::string::npos);
}

TEST_F(LogTest, GuardReturnsTheResultOrLogsTheEscapingExceptionAndReturnsTheFailure) {
    struct Case {
        void (*raise)();
        int expected;
        const char* record;  // nullptr: nothing logged
    };
    const Case cases[] = {
        {[] {}, 7, nullptr},
        {[] { throw std::runtime_error("disk gone"); }, -1, "]exception at Trans_X: disk gone\r\n"},
        {[] { throw 42; }, -1, "]exception at Trans_X: not a standard exception\r\n"},
    };
    for (const Case& c : cases) {
        LogClose();
        fs::remove_all(m_folder);
        LogOpen();
        EXPECT_EQ(RunGuarded("Trans_X", -1,
                             [&] {
                                 c.raise();
                                 return 7;
                             }),
                  c.expected);
        const std::string records = ReadRecords(m_file);
        if (c.record == nullptr) {
            EXPECT_TRUE(records.empty()) << records;
        } else {
            EXPECT_NE(records.find(c.record), std::string::npos) << records;
        }
    }
}

TEST_F(LogTest, GuardOfABoundaryWithoutResultSwallowsAndLogsEvenBeforeTheLogIsOpen) {
    bool ran = false;
    RunGuarded("PopMessage", [&] {
        ran = true;
        throw std::bad_alloc();
    });
    EXPECT_TRUE(ran);
    EXPECT_NE(ReadRecords(m_file).find("]exception at PopMessage: std::bad_alloc\r\n"),
              std::string::npos);
}

TEST_F(LogTest, RecordsFromSeveralThreadsStayWhole) {
    LogOpen();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                LogWrite(u"%s\n", std::u16string(40, u'q'));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::string records = ReadRecords(m_file);
    std::size_t whole = 0;
    for (std::size_t at = records.find("]" + std::string(40, 'q') + "\r\n");
         at != std::string::npos; at = records.find("]" + std::string(40, 'q') + "\r\n", at + 1)) {
        ++whole;
    }
    EXPECT_EQ(whole, 800u);
}

}  // namespace
}  // namespace quillora
