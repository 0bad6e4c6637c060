#include <gtest/gtest.h>

#include "platform/win/Resources.h"

namespace quillora::win {
namespace {

TEST(ResourcesTest, FindsTheRequestedLanguageThenFallsBack) {
    const CResourceModule& module = ModuleResources();
    EXPECT_EQ(module.Find("JSON", 7, kLangChinesePRC), R"({"v": "zh"})");
    EXPECT_EQ(module.Find("JSON", 7, kLangEnglishUS), R"({"v": "en"})");
    EXPECT_EQ(module.Find("JSON", 7, 1031), R"({"v": "en"})");
    EXPECT_EQ(module.Find("JSON", 8, kLangChinesePRC), R"({"v": "any"})");
    EXPECT_FALSE(module.Find("JSON", 9).has_value());
    EXPECT_FALSE(module.Find("XML", 7).has_value());
}

TEST(ResourcesTest, StringsFollowTheThreadUiLanguage) {
    const CResourceModule& module = ModuleResources();
    SetThreadUILanguage(kLangChinesePRC);
    EXPECT_EQ(module.LoadString(1), u"您好");
    EXPECT_EQ(module.LoadString(2), u"English only");
    EXPECT_EQ(module.LoadString(3), u"");
    SetThreadUILanguage(kLangEnglishUS);
    EXPECT_EQ(module.LoadString(1), u"Hello");
}

TEST(ResourcesTest, UserDefaultLanguageComesFromTheLocaleEnvironment) {
    struct Case {
        const char* lang;
        LANGID expected;
    };
    const Case cases[] = {{"zh_CN.UTF-8", 2052}, {"en_GB.UTF-8", 1033}, {"de_DE", 1031},
                          {"C", 1033},           {"xx_YY", 1033},       {"zh_TW.UTF-8", 1028}};
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(GetUserDefaultUILanguage(), c.expected) << c.lang;
    }
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(GetUserDefaultUILanguage(), kLangChinesePRC);
    unsetenv("LC_ALL");
}

TEST(ResourcesTest, UserDefaultLocaleTellsEnglishRegionsApart) {
    unsetenv("LC_ALL");
    setenv("LANG", "en_GB.UTF-8", 1);
    setenv("LC_TIME", "de_DE.UTF-8", 1);
    EXPECT_EQ(GetUserDefaultLCID(), 1031);
    EXPECT_EQ(GetUserDefaultUILanguage(), kLangEnglishUS);
    unsetenv("LC_TIME");
    EXPECT_EQ(GetUserDefaultLCID(), 2057);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(GetUserDefaultLCID(), kLangEnglishUS);
    unsetenv("LANG");
}

}  // namespace
}  // namespace quillora::win
