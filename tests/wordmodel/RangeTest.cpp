#include <gtest/gtest.h>

#include "tests/wordmodel/ModelFixture.h"

namespace quillora::wordmodel {
namespace {

using testing::CModelFixture;

// The steps a translation takes to open a new paragraph after a source paragraph: to the end of
// the paragraph, back before its mark unless it is the last, then InsertParagraphAfter and
// Collapse. Word documents that a range collapsed to its end lies after the paragraph mark and
// that InsertParagraphAfter expands the range to include the new paragraph.
word::CRange OpenParagraphAfter(const word::CDocument& document, std::int32_t paragraph) {
    const auto source = document.Paragraphs().Item(paragraph);
    const auto range = source.Range();
    const auto at = document.Range(range.Start(), range.End());
    at.EndOf(word::wdParagraph, word::wdMove);
    if (source.Next()) {
        at.MoveEnd(word::wdCharacter, -1);
    }
    at.Collapse(word::wdCollapseEnd);
    at.InsertParagraphAfter();
    at.Collapse(word::wdCollapseEnd);
    return at;
}

TEST(RangeTest, NewParagraphAfterSourceTakesTheTranslation) {
    const struct {
        const char* m_what;
        std::int32_t m_paragraph;
        std::u16string m_expected;
        std::int32_t m_translationStart;
    } kCases[] = {
        {"first of two", 1, u"one\rUNO\rtwo\r", 4},
        {"last paragraph", 2, u"one\rtwo\rDOS\r", 8},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.m_what);
        CModelFixture fixture({u"one", u"two"});
        const auto document = fixture.Document();
        const auto at = OpenParagraphAfter(document, entry.m_paragraph);
        EXPECT_EQ(at.Start(), entry.m_translationStart);
        EXPECT_EQ(at.End(), entry.m_translationStart);
        at.SetText(entry.m_paragraph == 1 ? u"UNO" : u"DOS");
        at.MoveEnd(word::wdCharacter, 1);
        EXPECT_EQ(fixture.Text(), entry.m_expected);
        EXPECT_EQ(at.Text(), entry.m_paragraph == 1 ? u"UNO\r" : u"DOS\r");
        EXPECT_EQ(document.Paragraphs().Count(), 3);
    }
}

TEST(RangeTest, TableCellParagraphEndsWithTheEndOfCellMark) {
    CModelFixture fixture({u"Before"});
    ParagraphFormat cell;
    cell.m_inTable = true;
    fixture.Story().AppendParagraph(u"first", ParagraphEnd::Paragraph, cell);
    fixture.Story().AppendParagraph(u"last", ParagraphEnd::Cell, cell);
    fixture.Story().AppendParagraph(u"After");
    const auto paragraphs = fixture.Document().Paragraphs();

    const auto last = paragraphs.Item(3).Range();
    EXPECT_EQ(last.Text(), std::u16string(u"last") + kCellMark);
    EXPECT_EQ(last.Information(word::wdWithInTable), word::wdTrue);
    EXPECT_EQ(paragraphs.Item(2).Range().Text(), u"first\r");
    EXPECT_EQ(paragraphs.Item(2).Range().Information(word::wdWithInTable), word::wdTrue);
    EXPECT_EQ(paragraphs.Item(4).Range().Information(word::wdWithInTable), word::wdFalse);

    // The translation of the cell's last paragraph stays inside the cell.
    last.MoveEnd(word::wdCharacter, -1);
    const auto at = fixture.Document().Range(last.Start(), last.End());
    at.Collapse(word::wdCollapseEnd);
    at.InsertParagraphAfter();
    at.Collapse(word::wdCollapseEnd);
    at.SetText(u"LAST");
    EXPECT_EQ(fixture.Text(),
              u"Before\rfirst\rlast\rLAST" + std::u16string(1, kCellMark) + u"After\r");
    EXPECT_EQ(paragraphs.Item(4).Range().Information(word::wdWithInTable), word::wdTrue);
}

TEST(RangeTest, DeletingNeverRemovesTheFinalMarkOrACellMark) {
    CModelFixture fixture({u"ab"});
    ParagraphFormat cell;
    cell.m_inTable = true;
    fixture.Story().AppendParagraph(u"cd", ParagraphEnd::Cell, cell);
    fixture.Story().AppendParagraph(u"ef");
    fixture.Document().Content().Delete();
    EXPECT_EQ(fixture.Text(), std::u16string(1, kCellMark) + u"\r");

    const auto content = fixture.Document().Content();
    content.SetText(u"new");
    EXPECT_EQ(content.Text(), u"new");
}

TEST(RangeTest, MovesAndCollapsesByUnits) {
    CModelFixture fixture({u"First one. Second one.", u"Next"});
    const auto document = fixture.Document();
    const auto range = document.Range(3, 5);

    EXPECT_EQ(range.EndOf(word::wdParagraph, word::wdExtend), 18);
    EXPECT_EQ(range.Start(), 3);
    EXPECT_EQ(range.End(), 23);
    EXPECT_EQ(range.MoveEnd(word::wdCharacter, -1), -1);
    EXPECT_EQ(range.Text(), u"st one. Second one.");
    range.Collapse(word::wdCollapseStart);
    EXPECT_EQ(range.End(), 3);
    // Moving the end before the start collapses the range there.
    range.MoveEnd(word::wdCharacter, -2);
    EXPECT_EQ(range.Start(), 1);
    EXPECT_EQ(range.End(), 1);
    EXPECT_EQ(range.MoveEnd(word::wdParagraph, 2), 2);
    EXPECT_EQ(range.End(), 28);
    EXPECT_EQ(range.MoveEnd(word::wdParagraph, 1), 0);
}

TEST(RangeTest, ParagraphsOfARangeAreThoseItTouches) {
    const struct {
        std::int32_t m_start;
        std::int32_t m_end;
        std::int32_t m_count;
        std::u16string m_first;
        std::u16string m_last;
    } kCases[] = {
        {0, 2, 1, u"one\r", u"one\r"},    {0, 5, 2, u"one\r", u"two\r"},
        {4, 8, 1, u"two\r", u"two\r"},    {3, 5, 2, u"one\r", u"two\r"},
        {0, 14, 3, u"one\r", u"three\r"}, {5, 5, 1, u"two\r", u"two\r"},
    };
    CModelFixture fixture({u"one", u"two", u"three"});
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.m_start);
        const auto paragraphs = fixture.Document().Range(entry.m_start, entry.m_end).Paragraphs();
        EXPECT_EQ(paragraphs.Count(), entry.m_count);
        EXPECT_EQ(paragraphs.First().Range().Text(), entry.m_first);
        EXPECT_EQ(paragraphs.Last().Range().Text(), entry.m_last);
    }
}

TEST(RangeTest, SentencesAreWalkedWithNext) {
    CModelFixture fixture({u"Hi. This is long enough.", u"", u"Third sentence here."});
    const auto first = fixture.Document().Sentences().First();
    std::vector<std::u16string> sentences;
    for (auto sentence = first; sentence; sentence = sentence.Next(word::wdSentence, 1)) {
        sentences.push_back(sentence.Text());
    }
    EXPECT_EQ(sentences, (std::vector<std::u16string>{u"Hi. ", u"This is long enough.\r", u"\r",
                                                      u"Third sentence here.\r"}));
    EXPECT_EQ(fixture.Document().Sentences().Count(), 4);
    EXPECT_EQ(fixture.Document().Sentences().Last().Text(), u"Third sentence here.\r");
    EXPECT_EQ(fixture.Document().Sentences().Item(2).Text(), u"This is long enough.\r");
}

TEST(RangeTest, CharactersOfARange) {
    CModelFixture fixture({u"one", u"two", u"x"});
    const auto characters = fixture.Document().Range(4, 8).Characters();
    EXPECT_EQ(characters.Count(), 4);
    EXPECT_EQ(characters.First().Text(), u"t");
    EXPECT_EQ(characters.Item(2).Text(), u"w");
    // The last character of a translation is its paragraph mark, which a join deletes.
    const auto last = characters.Last();
    EXPECT_EQ(last.Text(), u"\r");
    last.Delete();
    EXPECT_EQ(fixture.Text(), u"one\rtwox\r");
    EXPECT_THROW(characters.Item(5), com::ComError);
    EXPECT_EQ(fixture.Document().Range(2, 2).Characters().First().Text(), u"e");
}

TEST(RangeTest, RangesFollowEditsMadeElsewhere) {
    CModelFixture fixture({u"0123456789"});
    const auto document = fixture.Document();
    const auto range = document.Range(3, 6);
    document.Range(0, 0).SetText(u"ab");
    EXPECT_EQ(range.Text(), u"345");
    document.Range(5, 5).SetText(u"x");  // at the range's start: stays outside
    document.Range(9, 9).SetText(u"y");  // at its end: stays outside
    EXPECT_EQ(range.Text(), u"345");
    document.Range(6, 7).SetText(u"");
    EXPECT_EQ(range.Text(), u"45");
}

TEST(RangeTest, FormattingReadsUndefinedWhenMixed) {
    CModelFixture fixture({u"abcdef", u"second"});
    const auto document = fixture.Document();
    document.Range(0, 3).Font().Shading().SetBackgroundPatternColor(0x00FF00);
    document.Range(2, 4).Font().SetHidden(1);
    EXPECT_EQ(document.Range(0, 3).Font().Shading().BackgroundPatternColor(), 0x00FF00);
    EXPECT_EQ(document.Range(0, 4).Font().Shading().BackgroundPatternColor(), word::wdUndefined);
    EXPECT_EQ(document.Range(3, 6).Font().Shading().BackgroundPatternColor(),
              word::wdColorAutomatic);
    EXPECT_EQ(document.Range(2, 4).Font().Hidden(), word::wdTrue);
    EXPECT_EQ(document.Range(0, 4).Font().Hidden(), word::wdUndefined);

    document.Paragraphs().Item(2).Range().ParagraphFormat().SetAlignment(
        word::wdAlignParagraphCenter);
    EXPECT_EQ(document.Content().ParagraphFormat().Alignment(), word::wdUndefined);
    document.Paragraphs().SetReadingOrder(word::wdReadingOrderRtl);
    EXPECT_EQ(document.Content().ParagraphFormat().ReadingOrder(), word::wdReadingOrderRtl);
    EXPECT_THROW(document.Paragraphs().SetReadingOrder(7), com::ComError);
}

// A span of several runs, some of them sharing a format and apart: each character keeps what
// the change does not touch.
TEST(RangeTest, FormattingASpanOfSeveralRunsChangesEachRunOnItsOwn) {
    CModelFixture fixture({u"abcdefgh"});
    const auto document = fixture.Document();
    const std::u16string fonts[] = {u"Arial",  u"Arial",   u"SimSun",  u"Arial",
                                    u"SimSun", u"Courier", u"Courier", u"Arial"};
    for (std::int32_t i = 0; i < 8; ++i) {
        document.Range(i, i + 1).Font().SetName(fonts[i]);
    }
    document.Range(2, 4).Font().SetHidden(1);
    document.Range(1, 7).Font().Shading().SetBackgroundPatternColor(0x00FFFF);

    for (std::int32_t i = 0; i < 8; ++i) {
        const CharFormat& format = fixture.Story().CharFormatAt(i);
        EXPECT_EQ(format.m_fontName, fonts[i]) << i;
        EXPECT_EQ(format.m_hidden, i == 2 || i == 3) << i;
        EXPECT_EQ(format.m_shading, i >= 1 && i < 7 ? 0x00FFFF : word::wdColorAutomatic) << i;
    }
}

// A shading object follows edits as the font it came from does.
TEST(RangeTest, ShadingHeldAcrossAnEditFormatsTheMovedText) {
    CModelFixture fixture({u"abcdef"});
    const auto document = fixture.Document();
    const auto shading = document.Range(2, 4).Font().Shading();
    document.Range(0, 0).SetText(u"xy");
    shading.SetBackgroundPatternColor(0x00FF00);
    EXPECT_EQ(document.Range(4, 6).Font().Shading().BackgroundPatternColor(), 0x00FF00);
    EXPECT_EQ(document.Range(2, 4).Font().Shading().BackgroundPatternColor(),
              word::wdColorAutomatic);
    EXPECT_EQ(shading.BackgroundPatternColor(), 0x00FF00);
}

TEST(RangeTest, FormattingTheModelDoesNotKnowStaysWithTheText) {
    CModelFixture fixture({});
    ParagraphFormat paragraph;
    paragraph.m_opaque = "<w:keepNext/>";
    CharFormat characters;
    characters.m_opaque = "<w:b/>";
    fixture.Story().AppendParagraph(u"abcd", ParagraphEnd::Paragraph, paragraph, characters);
    const auto document = fixture.Document();
    document.Range(0, 2).Font().Shading().SetBackgroundPatternColor(0x00FF00);
    document.Range(1, 1).SetText(u"x");
    document.Range(3, 3).InsertParagraphAfter();

    EXPECT_EQ(fixture.Text(), u"axb\rcd\r");
    for (std::int32_t i = 0; i < fixture.Story().Length(); ++i) {
        EXPECT_EQ(fixture.Story().CharFormatAt(i).m_opaque, "<w:b/>") << i;
    }
    EXPECT_EQ(fixture.Story().CharFormatAt(1).m_shading, 0x00FF00);
    EXPECT_EQ(fixture.Story().ParagraphFormatAt(0).m_opaque, "<w:keepNext/>");
    EXPECT_EQ(fixture.Story().ParagraphFormatAt(5).m_opaque, "<w:keepNext/>");
}

TEST(RangeTest, ParagraphWalkSeesParagraphsInsertedAfterTheCurrentOne) {
    CModelFixture fixture({u"one", u"two"});
    const auto document = fixture.Document();
    const auto walk = document.Paragraphs().NewEnum();
    std::vector<std::u16string> seen;
    for (auto paragraph = walk.Next(); paragraph; paragraph = walk.Next()) {
        const auto range = paragraph.Range();
        seen.push_back(range.Text());
        if (range.Text() != u"new\r" && seen.size() == 1) {
            range.InsertParagraphAfter();
            // The range now ends with the new empty paragraph.
            document.Range(range.End() - 1, range.End() - 1).SetText(u"new");
        }
    }
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"one\r", u"new\r", u"two\r"}));
}

}  // namespace
}  // namespace quillora::wordmodel
