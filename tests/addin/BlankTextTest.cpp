/*
 * Checks IsBlankText against a table of cases. Null, empty and whitespace-only texts count as
 * blank, as do texts made only of control characters, digits and punctuation. Letters, CJK text,
 * "@", a bracketed number and the closed "{s|}" do not count as blank.
 */
#include <gtest/gtest.h>

#include "addin/document/BlankText.h"

namespace quillora::addin {
namespace {

TEST(BlankTextTest, OnlyTextWorthTranslatingIsNotBlank) {
    const struct {
        const char16_t* text;
        bool blank;
    } cases[] = {
        {nullptr, true},
        {u"", true},
        {u" \t\u3000\r", true},
        {u"\u0001\u0008 12.5%, (3) - 4 = ?", true},  // digits and punctuation only
        {u"{ s | }", false},                         // "}" is not among the field leftovers
        {u"{s|}", false},
        {u"{s|", true},
        {u"@", false},
        {u"[1]", false},
        {u"  Word", false},
        {u"中文", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsBlankText(c.text), c.blank) << (c.text == nullptr ? "null" : "case");
    }
}

}  // namespace
}  // namespace quillora::addin
