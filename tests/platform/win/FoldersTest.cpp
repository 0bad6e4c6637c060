#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/text/Convert.h"
#include "platform/win/Folders.h"
#include "tests/support/TempFolder.h"

namespace quillora::win {
namespace {

namespace fs = std::filesystem;

class FoldersTest : public ::testing::Test {
protected:
    std::u16string Wide(const fs::path& path) const { return text::Utf8ToUtf16(path.string()); }

    testsupport::CTempFolder m_folder;
    const fs::path& m_root = m_folder.Path();
};

TEST_F(FoldersTest, DataFolderComesFromTheFirstVariableThatIsSet) {
    struct Case {
        const char* localAppData;
        const char* xdgDataHome;
        const char* home;
        std::u16string expected;
    };
    const Case cases[] = {
        {"/tmp/local/", "/tmp/xdg", "/home/u", u"/tmp/local"},
        {nullptr, "/tmp/xdg//", "/home/u", u"/tmp/xdg"},
        {"", "", "/home/u/", u"/home/u/.local/share"},
        {nullptr, nullptr, "/home/u", u"/home/u/.local/share"},
    };
    const char* savedHome = getenv("HOME");
    const std::string home = savedHome != nullptr ? savedHome : "";
    for (const Case& c : cases) {
        for (auto [name, value] :
             {std::pair{"LOCALAPPDATA", c.localAppData}, std::pair{"XDG_DATA_HOME", c.xdgDataHome},
              std::pair{"HOME", c.home}}) {
            if (value != nullptr) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        }
        EXPECT_EQ(GetLocalAppDataFolder(), c.expected) << text::Utf16ToUtf8(c.expected);
    }
    setenv("HOME", home.c_str(), 1);
    unsetenv("LOCALAPPDATA");
    unsetenv("XDG_DATA_HOME");
}

TEST_F(FoldersTest, CreatesEveryMissingLevel) {
    const fs::path deep = m_root / "a" / "中文" / "c";
    EXPECT_FALSE(IsDirectory(Wide(deep)));
    EXPECT_EQ(CreateDeepDirectory(Wide(deep) + u"/"), 1);
    EXPECT_TRUE(IsDirectory(Wide(deep)));
    EXPECT_EQ(CreateDeepDirectory(Wide(m_root / "a" / "" / "b")), 1);
    EXPECT_TRUE(fs::is_directory(m_root / "a" / "b"));
    EXPECT_EQ(CreateDeepDirectory(Wide(deep)), 1);
}

TEST_F(FoldersTest, FileInTheWayFailsAndIsNoDirectory) {
    const fs::path file = m_root / "file";
    std::ofstream(file) << "x";
    EXPECT_TRUE(PathFileExists(Wide(file)));
    EXPECT_FALSE(IsDirectory(Wide(file)));
    EXPECT_EQ(CreateDeepDirectory(Wide(file)), 0);
    EXPECT_EQ(CreateDeepDirectory(Wide(file / "below")), 0);
    EXPECT_FALSE(PathFileExists(Wide(m_root / "missing")));
    EXPECT_FALSE(PathFileExists(u""));
    EXPECT_EQ(CreateDeepDirectory(u""), 0);
}

}  // namespace
}  // namespace quillora::win
