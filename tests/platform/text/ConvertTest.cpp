#include <gtest/gtest.h>

#include "platform/text/Convert.h"

namespace quillora::text {
namespace {

TEST(ConvertTest, Utf8RoundTripKeepsEveryPlane) {
    const std::u16string text = u"Aé中\U0001F600\r\n";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf8(u"中"), "\xE4\xB8\xAD");
}

TEST(ConvertTest, MalformedInputBecomesReplacementCharacter) {
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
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

TEST(ConvertTest, OwnedBuffersAreZeroTerminatedAndCountWithoutTheTerminator) {
    const OwnedText<char16_t> wide = ToWide("a\xE4\xB8\xAD", -1, kCpUtf8);
    ASSERT_NE(wide.text, nullptr);
    EXPECT_EQ(wide.length, 2);
    EXPECT_EQ(std::u16string(wide.text.get()), u"a中");

    const OwnedText<char16_t> counted = ToWide("abc", 2, kCpUtf8);
    EXPECT_EQ(counted.length, 2);
    EXPECT_EQ(counted.text[2], u'\0');

    const OwnedText<char> gbk = ToMultiByte(u"中文x", 2, kCpGbk);
    EXPECT_EQ(gbk.length, 4);
    EXPECT_EQ(std::string(gbk.text.get()), "\xD6\xD0\xCE\xC4");

    const OwnedText<char16_t> empty = ToWide("", -1, kCpUtf8);
    ASSERT_NE(empty.text, nullptr);
    EXPECT_EQ(empty.length, 0);
    EXPECT_EQ(empty.text[0], u'\0');
    EXPECT_EQ(ToWide(nullptr, -1, kCpUtf8).text, nullptr);
    EXPECT_EQ(ToMultiByte(nullptr, 3, kCpUtf8).text, nullptr);
}

TEST(ConvertTest, AnsiHelpersFollowTheAnsiSetting) {
    EXPECT_EQ(ToUtf8(u"中文", 1), "\xE4\xB8\xAD");
    EXPECT_EQ(ToUtf8(u"é"), "\xC3\xA9");
    EXPECT_EQ(ToUtf8(nullptr), "");
    EXPECT_EQ(AnsiToCString("\xE4\xB8\xAD"), u"中");
    EXPECT_EQ(AnsiToCString(nullptr), u"");
    SetAnsiCodePage(kCpWestern);
    EXPECT_EQ(AnsiToCString("caf\xE9"), u"café");
    EXPECT_EQ(CStringToAnsi(u"café"), "caf\xE9");
    SetAnsiCodePage(kCpAcp);
}

}  // namespace
}  // namespace quillora::text
