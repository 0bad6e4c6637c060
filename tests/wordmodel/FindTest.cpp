#include <gtest/gtest.h>

#include <vector>

#include "addin/document/LineBreakFind.h"
#include "addin/proofread/CheckFind.h"
#include "tests/wordmodel/ModelFixture.h"

namespace quillora::wordmodel {
namespace {

using testing::CModelFixture;

// Every text a forward search from the caret at the story's start selects, in order.
std::vector<std::u16string> Hits(const CModelFixture& fixture, const std::u16string& findText,
                                 bool wildcards) {
    const auto selection = fixture.Selection();
    selection.SetRange(0, 0);
    const auto find = addin::PrepareCheckFind(selection, wildcards);
    std::vector<std::u16string> hits;
    while (find.Execute(findText)) {
        hits.push_back(selection.Text());
    }
    return hits;
}

TEST(FindTest, DigitWildcardFindsRunsOfAsciiDigitsOnly) {
    CModelFixture fixture({u"1,234.5% of １２３ on 2018年5月25日", u"x9y"});
    EXPECT_EQ(Hits(fixture, u"[0-9]{1,}", true),
              (std::vector<std::u16string>{u"1", u"234", u"5", u"2018", u"5", u"25", u"9"}));
}

TEST(FindTest, PunctuationClassWithEscapesFindsExactlyItsCharacters) {
    CModelFixture fixture({u"a:b\"c\"!d\\e[f]g-h_i.j(k)"});
    EXPECT_EQ(Hits(fixture, u"[:\"!\\[\\]\\-_\\(\\)]", true),
              (std::vector<std::u16string>{u":", u"\"", u"\"", u"!", u"[", u"]", u"-", u"_", u"(",
                                           u")"}));
}

TEST(FindTest, PlainFindIgnoresCaseAndWidthUnlessAsked) {
    const struct {
        const char* m_what;
        std::u16string m_findText;
        bool m_matchCase;
        bool m_matchByte;
        std::vector<std::u16string> m_hits;
    } kCases[] = {
        {"case folded", u"cell", false, false, {u"Cell", u"CELL", u"cell", u"ｃｅｌｌ"}},
        {"case kept", u"cell", true, false, {u"cell", u"ｃｅｌｌ"}},
        {"width kept", u"cell", false, true, {u"Cell", u"CELL", u"cell"}},
        {"wildcard-looking text is literal", u"?", false, false, {}},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.m_what);
        CModelFixture fixture({u"Cell CELL cellular ｃｅｌｌ"});
        const auto selection = fixture.Selection();
        selection.SetRange(0, 0);
        const auto find = addin::PrepareCheckFind(selection, false);
        find.SetMatchCase(entry.m_matchCase);
        find.SetMatchByte(entry.m_matchByte);
        std::vector<std::u16string> hits;
        while (find.Execute(entry.m_findText)) {
            hits.push_back(selection.Text());
        }
        EXPECT_EQ(hits, entry.m_hits);
    }
}

TEST(FindTest, HitBecomesTheSelectionAndAFailedSearchLeavesIt) {
    CModelFixture fixture({u"ab 12 cd 345"});
    const auto selection = fixture.Selection();
    selection.SetRange(0, 0);
    const auto find = addin::PrepareCheckFind(selection, true);
    ASSERT_TRUE(find.Execute(u"[0-9]{1,}"));
    EXPECT_EQ(selection.Start(), 3);
    EXPECT_EQ(selection.End(), 5);
    EXPECT_EQ(selection.Type(), word::wdSelectionNormal);
    ASSERT_TRUE(find.Execute(u"[0-9]{1,}"));
    EXPECT_EQ(selection.Text(), u"345");
    EXPECT_FALSE(find.Execute(u"[0-9]{1,}"));
    EXPECT_EQ(selection.Text(), u"345");
}

TEST(FindTest, SearchFromAUserSelectionStartsInsideItThenRunsOn) {
    // A check stops at the first hit at or after the end of the user's selection: the search
    // itself goes on past the selection once it has found something in it.
    CModelFixture fixture({u"1 22 333 4444"});
    const auto selection = fixture.Selection();
    selection.SetRange(2, 8);
    const auto find = addin::PrepareCheckFind(selection, true);
    std::vector<std::u16string> hits;
    while (find.Execute(u"[0-9]{1,}")) {
        hits.push_back(selection.Text());
    }
    EXPECT_EQ(hits, (std::vector<std::u16string>{u"22", u"333", u"4444"}));
}

TEST(FindTest, WrapContinueGoesRoundToTheStart) {
    const struct {
        std::int32_t m_wrap;
        bool m_found;
    } kCases[] = {{word::wdFindStop, false}, {word::wdFindContinue, true}};
    for (const auto& entry : kCases) {
        CModelFixture fixture({u"42 and words"});
        const auto selection = fixture.Selection();
        selection.SetRange(5, 5);
        const auto find = addin::PrepareCheckFind(selection, true);
        find.SetWrap(static_cast<word::WdFindWrap>(entry.m_wrap));
        EXPECT_EQ(find.Execute(u"[0-9]{1,}"), entry.m_found);
        EXPECT_EQ(selection.Start(), entry.m_found ? 0 : 5);
    }
}

TEST(FindTest, ReplaceAllTurnsLineBreaksIntoParagraphsOfTheSameFormat) {
    CModelFixture fixture({u"one\vtwo\vthree", u"four"});
    const auto document = fixture.Document();
    const auto counter = document.Bookmarks().Add(u"Later", document.Paragraphs().Item(2).Range());
    document.Paragraphs().Item(1).Range().ParagraphFormat().SetAlignment(
        word::wdAlignParagraphCenter);
    const auto selection = fixture.Selection();
    selection.SetRange(9, 9);
    const auto find = selection.Find();
    find.SetText(u"^l");
    find.Replacement().SetText(u"^p");
    const word::FindExecuteArgs args = addin::LineBreaksToParagraphMarks();
    EXPECT_TRUE(find.Execute(args));
    EXPECT_EQ(fixture.Text(), u"one\rtwo\rthree\rfour\r");
    EXPECT_EQ(document.Paragraphs().Count(), 4);
    EXPECT_EQ(counter.Range().Text(), u"four\r");
    for (std::int32_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(document.Paragraphs().Item(i).Range().ParagraphFormat().Alignment(),
                  i < 4 ? word::wdAlignParagraphCenter : word::wdAlignParagraphLeft)
            << "paragraph " << i;
    }
    EXPECT_FALSE(find.Execute(args));
}

TEST(FindTest, ShadingEachHitShadesNothingElse) {
    CModelFixture fixture({u"a1b22c"});
    const auto selection = fixture.Selection();
    selection.SetRange(0, 0);
    const auto find = addin::PrepareCheckFind(selection, true);
    while (find.Execute(u"[0-9]{1,}")) {
        selection.Font().Shading().SetBackgroundPatternColor(0x0000FF);
    }
    std::u16string shaded;
    for (std::int32_t i = 0; i < 6; ++i) {
        const auto color =
            fixture.Document().Range(i, i + 1).Font().Shading().BackgroundPatternColor();
        shaded += color == 0x0000FF ? u'x' : u'.';
    }
    EXPECT_EQ(shaded, u".x.xx.");
}

TEST(FindTest, InvalidPatternFailsTheCall) {
    CModelFixture fixture;
    const auto find = addin::PrepareCheckFind(fixture.Selection(), true);
    EXPECT_THROW(find.Execute(u"[0-9"), com::ComError);
}

}  // namespace
}  // namespace quillora::wordmodel
