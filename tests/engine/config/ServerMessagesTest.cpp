#include <gtest/gtest.h>

#include "engine/config/ServerMessages.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace quillora::engine {
namespace {

constexpr char16_t kEnglishFallback[] = u"System exception,Please try later.";
constexpr char16_t kChineseFallback[] = u"系统出现异常，请稍后再试。";

std::string_view BuiltInMessages(win::LANGID language) {
    return win::ModuleResources().Find("JSON", 133, language).value_or("");
}

TEST(ServerMessagesTest, TextsOfCodesAndTheirFallback) {
    struct Case {
        win::LANGID language;
        int code;
        std::u16string text;
    };
    const Case cases[] = {
        {1033, 40301,
         u"Your translation quota has been used up. If you need to continue using it, please "
         u"contact 400-000-0000."},
        {1033, 40020, u"Password error "},
        {1033, 40011, u"用户手机号不能为空"},
        {1033, 1, u"Parsing the return result error "},
        {1033, 12345, kEnglishFallback},
        {1033, 0, kEnglishFallback},
        {2052, 40301, u"您的翻译配额已经用完，如需继续使用请联系400-000-0000"},
        {2052, 40022, u"该账号不存在"},
        {2052, 28, kChineseFallback},
    };
    for (const Case& c : cases) {
        CServerMessages table;
        table.Load(BuiltInMessages(c.language));
        EXPECT_EQ(table.Lookup(c.code), c.text) << c.language << " " << c.code;
    }
}

TEST(ServerMessagesTest, EveryServiceCodeHasItsOwnText) {
    std::vector<int> codes = {1, 40101, 40102, 40301, 40901, 50001};
    for (int code = 40010; code <= 40035; ++code) {
        codes.push_back(code);
    }
    for (win::LANGID language : {1033, 2052}) {
        CServerMessages table;
        table.Load(BuiltInMessages(language));
        for (int code : codes) {
            const std::u16string text = table.Lookup(code);
            EXPECT_FALSE(text.empty()) << language << " " << code;
            EXPECT_NE(text, table.Lookup(-1)) << language << " " << code;
        }
    }
}

TEST(ServerMessagesTest, AKeyKeepsItsFirstText) {
    CServerMessages table;
    table.Load(BuiltInMessages(1033));
    table.Load(BuiltInMessages(2052));
    table.Load(R"({"40020": "changed", "77": "new"})");
    EXPECT_EQ(table.Lookup(40020), u"Password error ");
    EXPECT_EQ(table.Lookup(-1), kEnglishFallback);
    EXPECT_EQ(table.Lookup(77), u"new");
}

TEST(ServerMessagesTest, AServicesOwnSentenceServesOnlyCodesTheTableLacks) {
    CServerMessages table;
    table.Load(BuiltInMessages(1033));
    table.Learn(40003, u"No engine translates en to ja");
    table.Learn(40020, u"wrong");
    EXPECT_EQ(table.Lookup(40003), u"No engine translates en to ja");
    EXPECT_EQ(table.Lookup(40020), u"Password error ");
    EXPECT_EQ(table.Lookup(40004), kEnglishFallback);
    table.Learn(40003, u"No engine translates en to de");
    EXPECT_EQ(table.Lookup(40003), u"No engine translates en to de");
}

TEST(ServerMessagesTest, ALookupBeforeLoadingDoesNotHideTheFallback) {
    CServerMessages table;
    EXPECT_EQ(table.Lookup(40301), u"");
    table.Load(BuiltInMessages(1033));
    EXPECT_EQ(table.Lookup(12345), kEnglishFallback);
}

TEST(ServerMessagesTest, MalformedTablesAddNothing) {
    CServerMessages table;
    for (std::string_view json : {"", "{\"1\": \"cut", "[\"1\"]", "{\"1\": 5, \"-1\": null}"}) {
        table.Load(json);
    }
    EXPECT_EQ(table.Lookup(1), u"");
}

TEST(ServerMessagesTest, InitMessageFillsTheProcessTableInTheThreadLanguage) {
    win::SetThreadUILanguage(2052);
    CConfig::InitMessage();
    win::SetThreadUILanguage(1033);
    CConfig::InitMessage();
    EXPECT_EQ(GetServerMessage(40101), u"用户认证失败");
    EXPECT_EQ(GetServerMessage(-7), kChineseFallback);
}

}  // namespace
}  // namespace quillora::engine
