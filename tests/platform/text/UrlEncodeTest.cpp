#include <gtest/gtest.h>

#include "platform/text/Convert.h"
#include "platform/text/UrlEncode.h"

namespace quillora::text {
namespace {

TEST(UrlEncodeTest, KeepsOnlyLettersAndDigits) {
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"", u""},
        {u"Abc09", u"Abc09"},
        {u"a b&c", u"a+b%26c"},
        {u"user_name.x-y", u"user%5Fname%2Ex%2Dy"},
        {u"\t\r\n\v\f", u"+++++"},
        {u"p@ss=%/?+", u"p%40ss%3D%25%2F%3F%2B"},
        {u"中", u"%E4%B8%AD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEncode(c.text), c.expected) << Utf16ToUtf8(c.text);
    }
}

TEST(UrlEncodeTest, EncodesTheBytesOfTheAnsiCodePage) {
    SetAnsiCodePage(kCpGbk);
    EXPECT_EQ(UrlEncode(u"中 ก"), u"%D6%D0+%3F");
    SetAnsiCodePage(kCpAcp);
}

}  // namespace
}  // namespace quillora::text
