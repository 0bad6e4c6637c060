// Folding for comparisons: which characters become one, and that lengths never change.

#include <gtest/gtest.h>

#include "platform/text/TextFold.h"

namespace quillora::text {
namespace {

TEST(TextFoldTest, FoldsWhatTheFlagsNameUnitForUnit) {
    const struct {
        const char* what;
        unsigned flags;
        std::u16string source;
        std::u16string folded;
    } cases[] = {
        {"nothing folded", 0, u"CeLL ＡＢ", u"CeLL ＡＢ"},
        {"case", kFoldCase, u"CELL Ωſ ＡＢ", u"cell ωs ａｂ"},
        {"width", kFoldWidth, u"ＡＢ１\u3000ｶﾅ ab", u"AB1 カナ ab"},
        {"both", kFoldCase | kFoldWidth, u"ＣＥＬＬ Cell", u"cell cell"},
        // Simple folding, one character for one: capital sharp s is ß, not "ss".
        {"simple folding", kFoldCase, u"\u1E9E\u0130", u"\u00DF\u0130"},
        {"a pair above the BMP folds whole", kFoldCase, u"\U00010400x", u"\U00010428x"},
        {"surrogates without a partner stand for themselves", kFoldCase | kFoldWidth,
         std::u16string{u'A', 0xDC00, 0xD801, u'B'}, std::u16string{u'a', 0xDC00, 0xD801, u'b'}},
        {"a pair cut at the end", kFoldCase, std::u16string{u'Q', 0xD801},
         std::u16string{u'q', 0xD801}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FoldString(c.flags, c.source), c.folded);
        const CTextFolder folder(c.flags);
        EXPECT_EQ(folder.Fold(c.source[0]), static_cast<char32_t>(c.folded[0]));
    }
    EXPECT_EQ(CTextFolder(kFoldCase).Fold(U'\U00010400'), U'\U00010428');
    EXPECT_EQ(CTextFolder(kFoldWidth).Fold(U'\U00010400'), U'\U00010400');
}

}  // namespace
}  // namespace quillora::text
