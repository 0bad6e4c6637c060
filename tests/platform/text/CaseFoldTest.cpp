#include <gtest/gtest.h>

#include "platform/text/CaseFold.h"

namespace quillora::text {
namespace {

TEST(CaseFoldTest, FoldsAsciiCapitalsOnly) {
    EXPECT_EQ(FoldAsciiCase(u"MS Shell Dlg"), u"ms shell dlg");
    // Full-width and accented capitals stay as they are.
    EXPECT_EQ(FoldAsciiCase(u"ＡÉ宋体"), u"ＡÉ宋体");
}

TEST(CaseFoldTest, ComparesIgnoringAsciiCase) {
    struct Case {
        std::u16string_view a;
        std::u16string_view b;
        bool equal;
        bool aStartsWithB;
        bool less;
    };
    const Case cases[] = {
        {u"HTTPS://x", u"https://", false, true, false},
        {u"Arial", u"arial", true, true, false},
        {u"ari", u"Arial", false, false, true},  // a prefix sorts first
        {u"B", u"a", false, false, false},
        {u"a", u"B", false, false, true},
        {u"É", u"é", false, false, true},
        {u"", u"", true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal);
        EXPECT_EQ(StartsWithIgnoringAsciiCase(c.a, c.b), c.aStartsWithB);
        EXPECT_EQ(LessIgnoringAsciiCase(c.a, c.b), c.less);
    }
}

}  // namespace
}  // namespace quillora::text
