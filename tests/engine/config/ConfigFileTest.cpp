#include <sys/resource.h>

#include <csignal>
#include <thread>
#include <vector>

#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/ServiceFixture.h"

namespace quillora::enginetest {
namespace {

using text::COleDateTime;
using text::DateTimeStatus;

class ConfigFileTest : public DataFolderTest {};

constexpr char kDefaultFile[] = R"({
    "general": {
        "language": 1033
    },
    "hilightColor": {
        "from": 2,
        "to": 0,
        "fromColor": 5066944,
        "toColor": 5880731,
        "termColor": 10642560,
        "digitColor": 13020235,
        "PunctColor": 4626167
    },
    "transPara": {
        "transType": 1,
        "transSelListType": 1,
        "transAllListType": 1
    },
    "paragraph": {
        "fontCustom": 0,
        "fontName": "",
        "paragraphAlign": 0,
        "lineSpacingRule": 0,
        "lineSpacing": 12.0
    },
    "login": {
        "account": "",
        "name": "",
        "encryPsw": "",
        "tid": 0,
        "autoLogin": 1,
        "expire": 7,
        "lognum": 0,
        "lastLoginTime": "12/30/1899 00:00:00",
        "lastUsetime": "12/30/1899 00:00:00"
    }
})";

std::vector<int> Ids(const std::vector<_Corpora>& list) {
    std::vector<int> ids;
    for (const _Corpora& corpus : list) {
        ids.push_back(corpus.id);
    }
    return ids;
}

TEST_F(ConfigFileTest, FreshFolderKeepsTheDefaultsAndTheFirstWriteCreatesTheFile) {
    CConfig config;
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "config.json"));
    EXPECT_EQ(config.GetLanguage(), 1033);
    config.WriteConfigFile();
    EXPECT_EQ(ReadDataFile("config.json"), kDefaultFile);
    EXPECT_EQ(DataFilePermissions("config.json"),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataFolder()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ConfigFileTest, MembersReadWithoutPresenceCheckBecomeZero) {
    WriteDataFile("config.json", R"({"login": {"account": "x"}})");
    CConfig config;
    EXPECT_EQ(config.GetLogin()->account, u"x");
    EXPECT_EQ(config.GetLogin()->expire, 7);
    EXPECT_EQ(config.GetLanguage(), 0);
    EXPECT_EQ(config.GetCustomStyle()->from, 2);
    EXPECT_EQ(config.GetCustomStyle()->lineSpacing, 12.0f);

    WriteDataFile("config.json", R"({"general": {"language": 2052},
        "hilightColor": {"toColor": 1}, "paragraph": {"lineSpacing": 15}})");
    config.ReadConfigFile();
    const CCustomStyle& style = *config.GetCustomStyle();
    EXPECT_EQ(config.GetLanguage(), 2052);
    EXPECT_EQ(style.from, 0);
    EXPECT_EQ(style.toColor, 1);
    EXPECT_EQ(style.fromColor, 0x4D50C0);
    EXPECT_EQ(style.fontName, u"");
    EXPECT_EQ(style.lineSpacing, 15.0f);
    EXPECT_EQ(config.GetLogin()->account, u"x");
}

TEST_F(ConfigFileTest, EveryUnicodeEncodingIsRead) {
    const std::u16string json =
        u"{\"general\": {\"language\": 2052}, \"paragraph\": {\"fontCustom\": 1, "
        u"\"fontName\": \"宋体\", \"paragraphAlign\": 2, \"lineSpacingRule\": 5, "
        u"\"lineSpacing\": 1.5}}";
    auto encode = [&json](bool bigEndian, int unitBytes, bool bom) {
        std::string bytes;
        std::u32string units;
        if (unitBytes == 4) {
            for (char16_t c : json)
                units.push_back(c);  // the text is all in the BMP
        } else {
            units.assign(json.begin(), json.end());
        }
        if (bom)
            units.insert(units.begin(), U'\uFEFF');
        for (char32_t unit : units) {
            for (int i = 0; i < unitBytes; ++i) {
                const int shift = 8 * (bigEndian ? unitBytes - 1 - i : i);
                bytes.push_back(static_cast<char>((unit >> shift) & 0xFF));
            }
        }
        return bytes;
    };
    const std::string utf8 = text::Utf16ToUtf8(json);
    const std::pair<const char*, std::string> files[] = {
        {"UTF-8", utf8},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8},
        {"UTF-16LE with BOM", encode(false, 2, true)},
        {"UTF-16BE", encode(true, 2, false)},
        {"UTF-32LE with BOM", encode(false, 4, true)},
        {"UTF-32BE", encode(true, 4, false)},
    };
    for (const auto& [name, bytes] : files) {
        WriteDataFile("config.json", bytes);
        CConfig config;
        const CCustomStyle& style = *config.GetCustomStyle();
        EXPECT_EQ(config.GetLanguage(), 2052) << name;
        EXPECT_EQ(style.fontName, u"宋体") << name;
        EXPECT_EQ(style.lineSpacingRule, 5) << name;
        EXPECT_EQ(style.lineSpacing, 1.5f) << name;
    }
}

TEST_F(ConfigFileTest, LoneSurrogatesBecomeReplacementCharacters) {
    std::string utf32 = "\xFF\xFE";
    utf32.append(2, '\0');
    for (char32_t c : U"{\"login\": {\"account\": \"a\xDC00z\"}}") {
        for (int shift = 0; shift < 32; shift += 8) {
            utf32.push_back(static_cast<char>((c >> shift) & 0xFF));
        }
    }
    utf32.resize(utf32.size() - 4);  // the literal's terminating zero
    const std::string files[] = {R"({"login": {"account": "a\uDC00z"}})", utf32};
    for (const std::string& bytes : files) {
        WriteDataFile("config.json", bytes);
        EXPECT_EQ(CConfig().GetLogin()->account, u"a\uFFFDz");
    }
}

TEST_F(ConfigFileTest, BadFilesLeaveWhatWasInMemory) {
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"truncated", R"({"general": {"language": 1033}, "login": {"account": "y)"},
        {"not UTF-8", "{\"login\": {\"account\": \"\xC4\xE3\xBA\xC3\"}}"},
        {"not an object", R"([{"general": {"language": 1033}}])"},
        {"wrong types", R"({"general": "1033", "hilightColor": 3,
            "paragraph": {"fontCustom": "1", "fontName": 5, "paragraphAlign": [],
                          "lineSpacingRule": null, "lineSpacing": "9"},
            "transPara": {"transType": 0.5}, "login": {"account": 7, "tid": "9",
            "lastLoginTime": 5}, "corporalib": {"id": 1}})"},
    };
    for (const auto& [name, bytes] : files) {
        CConfig config;
        config.GetGeneralConfig()->SetLanguage(2052);
        config.GetCustomStyle()->fontCustom = 1;
        config.GetCustomStyle()->fontName = u"Arial";
        config.GetCustomStyle()->paragraphAlign = 3;
        config.GetCustomStyle()->lineSpacing = 20.0f;
        config.GetCustomStyle()->transType = 0;
        config.GetLogin()->account = u"kept";
        config.GetLogin()->tid = 4;
        config.GetLogin()->lastLoginTime = COleDateTime(2026, 3, 4, 5, 6, 7);
        config.GetCorporaLib()->localList = {testsupport::MakeCorpora(8, 1, 1, 0)};
        WriteDataFile("config.json", bytes);
        config.ReadConfigFile();
        const CCustomStyle& style = *config.GetCustomStyle();
        EXPECT_EQ(config.GetLanguage(), 2052) << name;
        EXPECT_EQ(style.fontCustom, 1) << name;
        EXPECT_EQ(style.fontName, u"Arial") << name;
        EXPECT_EQ(style.paragraphAlign, 3) << name;
        EXPECT_EQ(style.lineSpacing, 20.0f) << name;
        EXPECT_EQ(style.transType, 0) << name;
        EXPECT_EQ(config.GetLogin()->account, u"kept") << name;
        EXPECT_EQ(config.GetLogin()->tid, 4) << name;
        EXPECT_EQ(config.GetLogin()->lastLoginTime, COleDateTime(2026, 3, 4, 5, 6, 7)) << name;
        EXPECT_EQ(Ids(config.GetCorporaLib()->localList), std::vector<int>{8}) << name;
    }
}

TEST_F(ConfigFileTest, EverySettingSurvivesWritingAndReading) {
    CConfig written;
    written.GetGeneralConfig()->SetLanguage(2052);
    CCustomStyle& style = *written.GetCustomStyle();
    style = {};
    style.from = 7;
    style.to = 14;
    style.fontCustom = 1;
    style.fontName = u"微软雅黑 \"Bold\" \\ \n\t\x01";
    style.paragraphAlign = 5;
    style.lineSpacingRule = 6;
    style.lineSpacing = 2.25f;
    style.fromColor = CCustomStyle::kNoColor;
    style.toColor = 0x123456;
    style.termColor = 1;
    style.digitColor = 2;
    style.PunctColor = 3;
    style.transType = 0;
    style.transSelListType = 0;
    style.transAllListType = 0;
    CLogin& login = *written.GetLogin();
    login.account = u"user@example.com";
    login.name = u"用户";
    login.SetPassword(u"p@ss word");
    login.tid = 42;
    login.autoLogin = 0;
    login.expire = 30;
    login.lognum = 12;
    login.lastLoginTime = COleDateTime(2026, 12, 13, 1, 2, 3);
    login.lastUseTime = COleDateTime(2025, 1, 31, 23, 59, 58);
    written.WriteConfigFile();

    CConfig read;
    EXPECT_EQ(read.GetLanguage(), 2052);
    const CCustomStyle& got = *read.GetCustomStyle();
    EXPECT_EQ(std::tie(got.from, got.to, got.fontCustom, got.fontName, got.paragraphAlign,
                       got.lineSpacingRule, got.lineSpacing),
              std::tie(style.from, style.to, style.fontCustom, style.fontName, style.paragraphAlign,
                       style.lineSpacingRule, style.lineSpacing));
    EXPECT_EQ(std::tie(got.fromColor, got.toColor, got.termColor, got.digitColor, got.PunctColor,
                       got.transType, got.transSelListType, got.transAllListType),
              std::tie(style.fromColor, style.toColor, style.termColor, style.digitColor,
                       style.PunctColor, style.transType, style.transSelListType,
                       style.transAllListType));
    CLogin& loaded = *read.GetLogin();
    EXPECT_EQ(
        std::tie(loaded.account, loaded.name, loaded.encryptedPassword, loaded.tid,
                 loaded.autoLogin, loaded.expire, loaded.lognum, loaded.lastLoginTime,
                 loaded.lastUseTime),
        std::tie(login.account, login.name, login.encryptedPassword, login.tid, login.autoLogin,
                 login.expire, login.lognum, login.lastLoginTime, login.lastUseTime));
    EXPECT_EQ(loaded.GetPassword(), u"p@ss word");
    EXPECT_EQ(ReadDataFile("config.json").find("p@ss"), std::string::npos);
}

TEST_F(ConfigFileTest, DatesAreReadInTheFormTheyAreWrittenIn) {
    setenv("LANG", "de_DE.UTF-8", 1);  // a day-first locale must not swap month and day
    struct Case {
        const char* text;
        COleDateTime expected;
        DateTimeStatus status;
    };
    const Case cases[] = {
        {"03/04/2026 10:11:12", COleDateTime(2026, 3, 4, 10, 11, 12), DateTimeStatus::valid},
        {"12/30/1899 00:00:00", COleDateTime(), DateTimeStatus::valid},
        {"", COleDateTime(0.0), DateTimeStatus::invalid},
        {"Invalid DateTime", COleDateTime(0.0), DateTimeStatus::invalid},
    };
    for (const Case& c : cases) {
        WriteDataFile("config.json",
                      std::string(R"({"login": {"account": "a", "lastLoginTime": ")") + c.text +
                          R"(", "lastUsetime": ")" + c.text + "\"}}");
        CConfig config;
        const COleDateTime& read = config.GetLogin()->lastLoginTime;
        EXPECT_EQ(read.GetStatus(), c.status) << c.text;
        EXPECT_EQ(read.GetValue(), c.expected.GetValue()) << c.text;
        EXPECT_EQ(config.GetLogin()->lastUseTime, read) << c.text;
    }
}

TEST_F(ConfigFileTest, CorpusChoicesAreWrittenInSortOrderWithTheirPositions) {
    WriteDataFile("config.json", R"({"corporalib": [
        {"id": 1, "type": 1, "status": 1, "sort": 5, "matching": 80}, 7,
        {"id": 2, "type": 0, "status": 0, "sort": 2},
        {"id": 3, "type": 1, "status": 1, "sort": 9, "matching": 60}]})");
    CConfig config;
    const std::vector<_Corpora>& local = config.GetCorporaLib()->localList;
    ASSERT_EQ(Ids(local), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(local[1].matching, 0);
    config.WriteConfigFile();

    CConfig reread;
    const std::vector<_Corpora>& list = reread.GetCorporaLib()->localList;
    ASSERT_EQ(Ids(list), (std::vector<int>{2, 1, 3}));
    const int expected[][5] = {{2, 0, 0, 0, 0}, {1, 1, 1, 1, 80}, {3, 1, 1, 2, 60}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(std::vector<int>({list[i].id, list[i].lasType, list[i].status, list[i].sort,
                                    list[i].matching}),
                  std::vector<int>(std::begin(expected[i]), std::end(expected[i])));
    }

    // Once the service has listed the corpora, its list is the one written.
    reread.GetCorporaLib()->remoteList = {testsupport::MakeCorpora(20, 1, 1, 99),
                                          testsupport::MakeCorpora(3, 1, 1, 1)};
    reread.WriteConfigFile();
    EXPECT_EQ(Ids(CConfig().GetCorporaLib()->localList), (std::vector<int>{3, 20}));

    reread.GetCorporaLib()->remoteList.clear();
    reread.GetCorporaLib()->localList.clear();
    reread.WriteConfigFile();
    EXPECT_EQ(ReadDataFile("config.json").find("corporalib"), std::string::npos);
}

TEST_F(ConfigFileTest, AFailedWriteLeavesTheOldFileIntact) {
    CConfig config;
    config.GetLogin()->account = u"first";
    config.WriteConfigFile();
    const std::string before = ReadDataFile("config.json");

    // A file-size limit makes every write of the new content fail, even for root.
    config.GetLogin()->account = u"second";
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit tiny = previous;
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    config.WriteConfigFile();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ReadDataFile("config.json"), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataFolder()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ConfigFileTest, FilesLiveInTheDataFolder) {
    const CConfig config;
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "config.json"));
    const std::string folder = DataFolder().string() + "/";
    const std::pair<std::u16string, std::string> paths[] = {
        {config.GetConfigFilePath(), "config.json"},
        {config.GetProductFilePath(), "product.json"},
        {config.GetDbFilePath(), "config.db3"},
        {config.GetDictFilePath(2052), "dict_zh_CN.json"},
        {config.GetDictFilePath(1033), "dict_en_US.json"},
        {config.GetDictFilePath(1028), "dict_en_US.json"},
    };
    for (const auto& [path, name] : paths) {
        EXPECT_EQ(text::Utf16ToUtf8(path), folder + name);
    }
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
}

TEST_F(ConfigFileTest, CopiesTakeEveryMember) {
    CConfig original;
    original.GetGeneralConfig()->SetLanguage(2052);
    original.GetCustomStyle()->termColor = 5;
    original.GetLogin()->account = u"a";
    original.GetProduct()->las = u"http://127.0.0.1:1/las";
    original.GetCorporaLib()->localList = {testsupport::MakeCorpora(4, 1, 1, 0)};
    original.InitDictFile();

    CConfig copy(original);
    CConfig assigned;
    assigned = original;
    for (CConfig* config : {&copy, &assigned}) {
        CConfig& c = *config;
        EXPECT_EQ(c.GetLanguage(), 2052);
        EXPECT_EQ(c.GetCustomStyle()->termColor, 5);
        EXPECT_EQ(c.GetLogin()->account, u"a");
        EXPECT_EQ(c.GetProduct()->las, u"http://127.0.0.1:1/las");
        EXPECT_EQ(Ids(c.GetCorporaLib()->localList), std::vector<int>{4});
        EXPECT_EQ(c.GetTranslateConfig()->GetAllLanguages().size(), 20u);
    }
}

TEST(ConfigSingletonTest, IsCreatedOnceOnFirstUseEvenByRacingThreads) {
    testsupport::CTempDataFolder folder;
    EXPECT_EQ(CConfig::m_pInstance, nullptr);
    std::vector<CConfig*> seen(8, nullptr);
    {
        std::vector<std::jthread> threads;
        for (CConfig*& slot : seen) {
            threads.emplace_back([&slot] { slot = CConfig::GetConfig(); });
        }
    }
    CConfig* config = seen.front();
    ASSERT_NE(config, nullptr);
    for (CConfig* other : seen) {
        EXPECT_EQ(other, config);
    }
    EXPECT_EQ(CConfig::m_pInstance, config);
    EXPECT_EQ(CConfig::GetConfig(), config);
}

}  // namespace
}  // namespace quillora::enginetest
