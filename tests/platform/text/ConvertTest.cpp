#include "platform/text/Convert.h"

#include <gtest/gtest.h>

namespace quillora::text {
namespace {

TEST(ConvertTest, Utf8RoundTripKeepsEveryPlane) {
    const std::u16string text = u"Aé中\U0001F600\r\n";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf8(u"中"), "\xE4\xB8\xAD");
}

TEST(ConvertTest, MalformedInputBecomesReplacementCharacter) {
    EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

TEST(ConvertTest, CodePagesFollowTheAnsiSetting) {
    struct Case {
        unsigned codePage;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {kCpUtf8, "\xE4\xB8\xAD", u"中"},
        {kCpGbk, "\xD6\xD0", u"中"},
        {kCpWestern, "\xE9", u"é"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MultiByteToWide(c.bytes, c.codePage), c.text) << c.codePage;
        EXPECT_EQ(WideToMultiByte(c.text, c.codePage), c.bytes) << c.codePage;
        SetAnsiCodePage(c.codePage);
        EXPECT_EQ(MultiByteToWide(c.bytes, kCpAcp), c.text) << c.codePage;
    }
    SetAnsiCodePage(kCpAcp);
    EXPECT_EQ(GetAnsiCodePage(), kCpUtf8);
    EXPECT_EQ(WideToMultiByte(u"中", kCpWestern), "?");
}

}  // namespace
}  // namespace quillora::text
