#include <gtest/gtest.h>

#include <cstdint>

#include "platform/text/Convert.h"
#include "platform/text/Format.h"

namespace quillora::text {
namespace {

TEST(FormatTest, FormatsTheConversionsInUse) {
    const std::u16string from = u"zh";
    struct Case {
        std::u16string actual;
        std::u16string expected;
    };
    const Case cases[] = {
        {Format(u"%d", -42), u"-42"},
        {Format(u"%s>>%s", from, u"英文"), u"zh>>英文"},
        {Format(u"%02X", std::uint8_t{0x5F}), u"5F"},
        {Format(u"%02X", 7), u"07"},
        {Format(u"%.2f", 12.345), u"12.35"},
        {Format(u"%.1f", 12.0), u"12.0"},
        {Format(u"%.0f", 2.5), u"2"},
        {Format(u"%4d", 7), u"   7"},
        {Format(u"%03d", 4), u"004"},
        {Format(u"[%4d-%02d-%02d %02d:%02d:%02d.%03d]", 2018, 10, 29, 6, 17, 53, 4),
         u"[2018-10-29 06:17:53.004]"},
        {Format(u"%d:%.2f", 12, 87 / 100.0), u"12:0.87"},
        {Format(u"成功:%d 忽略:%d", 3, 0), u"成功:3 忽略:0"},
        {Format(u"%s_%d", "galTransToColor", 7), u"galTransToColor_7"},
        {Format(u"100%% %-4s|%5.2s|", u"ab", u"xyz"), u"100% ab  |   xy|"},
        {Format(u"%*d|%-*d|", 3, 1, 3, 2), u"  1|2  |"},
        {Format(u"%x %X %o %#x", 255u, 255u, 8, 255), u"ff FF 10 0xff"},
        {Format(u"%+d % d %u", 5, 5, 4000000000u), u"+5  5 4000000000"},
        {Format(u"%lld %I64d %ld", std::int64_t{-1} << 40, 3LL, 4L), u"-1099511627776 3 4"},
        {Format(u"%c%c", u'中', 0x1F600), u"中\U0001F600"},
        {Format(u"%e %g", 12345.678, 0.0001), u"1.234568e+04 0.0001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << Utf16ToUtf8(c.expected);
    }
}

TEST(FormatTest, NegativeValuesWrapToTheirOwnWidthUnderUnsignedConversions) {
    EXPECT_EQ(Format(u"%X", -1), u"FFFFFFFF");
    EXPECT_EQ(Format(u"%02X", static_cast<char>(-1)), u"FF");
    EXPECT_EQ(Format(u"%hx %hd", 0x12345, 65535), u"2345 -1");
    EXPECT_EQ(Format(u"%u", std::int64_t{-1}), u"18446744073709551615");
    EXPECT_EQ(Format(u"%d", UINT64_MAX), u"18446744073709551615");
    EXPECT_EQ(Format(u"%u %i", -1, INT64_MIN), u"4294967295 -9223372036854775808");
}

TEST(FormatTest, MismatchedOrMissingArgumentsNeverReadPastTheCall) {
    const char16_t* nothing = nullptr;
    struct Case {
        std::u16string actual;
        std::u16string expected;
    };
    const Case cases[] = {
        {Format(u"%d and %s", 1), u"1 and %s"},     {Format(u"%s", 42), u"42"},
        {Format(u"%5s|", 1.5), u"  1.5|"},          {Format(u"%d", u"text"), u"text"},
        {Format(u"%d %.1f", 2.9, 3), u"2 3.0"},     {Format(u"%s", nothing), u"(null)"},
        {Format(u"%*d", u"w", 3), u"%*d"},          {Format(u"%q %", 1), u"%q %"},
        {Format(u"only text", 1, 2), u"only text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << Utf16ToUtf8(c.expected);
    }
}

TEST(FormatTest, LongResultsAreNotCut) {
    const std::u16string longText(10000, u'x');
    EXPECT_EQ(Format(u"<%s>", longText).size(), 10002u);
    EXPECT_EQ(Format(u"%5000d", 1).size(), 5000u);
}

}  // namespace
}  // namespace quillora::text
