/*
 * Reads fixture documents from several writers and checks the story text, character and paragraph
 * formats, list numbers, table cell marks, fields and bookmarks that come out. Positions are found
 * either by searching the text of COpened or by walking Paragraphs() and counting each paragraph's
 * end mark. CStory queries at those positions then give the format, list string or bookmark span.
 * In the expected text, \v is a line break and \x07 is a cell end. In the fixtures, \x01 stands
 * for a picture or equation, \x02 for a footnote reference and \x05 for a comment reference.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wordmodel/docx/DocxTestSupport.h"

namespace quillora::wordmodel::docx::testing {
namespace {

// The start of the paragraph whose text begins with prefix.
std::int32_t ParagraphStart(const COpened& opened, std::u16string_view prefix) {
    // Paragraphs() leaves out each paragraph's end mark, so one is added per paragraph. With
    // paragraphs "ab" and "cd", "cd" starts at 3.
    std::int32_t start = 0;
    for (const std::u16string& paragraph : opened.Paragraphs()) {
        if (paragraph.starts_with(prefix)) {
            return start;
        }
        start += static_cast<std::int32_t>(paragraph.size()) + 1;
    }
    // Returning 0 after recording the failure lets the test go on, checking the first paragraph
    // instead.
    ADD_FAILURE() << "no paragraph starts with the prefix";
    return 0;
}

// This gives the offset of the first match in the whole story text, end and cell marks included,
// so it can go straight into CStory queries.
std::int32_t PositionOf(const COpened& opened, std::u16string_view text) {
    return static_cast<std::int32_t>(opened.Text().find(text));
}

// Each fixture's paragraph list must match exactly, so any change in how runs, fields or objects
// become characters shows up here.
TEST(DocxReadTest, ParagraphsShowTheTextWordShows) {
    // Field results, hyperlink text and deleted revisions are text; a line break, a footnote
    // reference, a comment reference, a picture and an equation are one character each.
    const std::vector<std::pair<std::string, std::vector<std::u16string>>> cases = {
        {"libreoffice.docx",
         {u"Plain first paragraph.",
          u"Fonts: mono 中文, shaded and hidden text.",
          u"Centered double spaced.",
          u"Justified with exact spacing.",
          u"שלום עולם",
          u"Line one\vline two\tafter tab.",
          u"First item",
          u"Nested item",
          u"Second item",
          u"Bullet item",
          u"Bookmarked text and a point.",
          u"Spanning one",
          u"spanning two",
          u"Cell A1",
          u"Cell B1",
          u"Second line of B1",
          u"Cell A2",
          u"Cell B2",
          u"Figure 1 and page 1, see Bookmarked text.",
          u"A link to example here.",
          u"Note here\x02.",
          u"Comment on this\x05 word.",
          u"Kept gone words.",
          u"Picture: \x01 end.",
          u"Last paragraph."}},
        {"pandoc.docx",
         {u"A heading", u"Plain paragraph with emphasis, strong and code text.", u"First item",
          u"Nested item", u"Second item", u"Bullet item", u"Left", u"Right", u"A1", u"B1", u"A2",
          u"B2", u"A link to example and a note.\x02", u"Line one\vline two.",
          u"An equation \x01 inline."}},
        {"python-docx.docx",
         {u"Plain first paragraph.", u"Fonts: mono 中文 and hidden text.",
          u"Centered one and a half.", u"Exactly eighteen points.",
          u"Before the line break\vafter it\tand a tab.", u"Cell A1", u"Cell B1", u"Cell A2",
          u"Cell B2", u"Last paragraph."}},
        // Its fields come without results.
        {"docx-js.docx",
         {u"Plain first paragraph.", u"Fonts: mono 中文, shaded and hidden text.",
          u"Centered double spaced.", u"Justified with exact spacing.", u"שלום עולם",
          u"Line one\vline two\tafter tab.", u"First item", u"Nested item", u"Second item",
          u"Bookmarked text follows.", u"Cell A1", u"Cell B1", u"Cell A2", u"Cell B2",
          u"Figure  and page ", u"A link to example here.", u"Note here\x02.", u"Last paragraph."}},
    };
    // COpened is checked for an empty error first, so a refused file reports that rather than a
    // text mismatch.
    for (const auto& [name, paragraphs] : cases) {
        SCOPED_TRACE(name);
        COpened opened(FixturePath(name));
        ASSERT_EQ(opened.m_error, "");
        EXPECT_EQ(opened.Paragraphs(), paragraphs);
    }
}

// The first loop checks what the three fixtures with explicit fonts have in common. An empty
// m_fontName means the run sets no font of its own. The East Asian font is seen only through
// m_opaque.
TEST(DocxReadTest, FormatsComeFromTheRuns) {
    for (const std::string name : {"libreoffice.docx", "python-docx.docx", "docx-js.docx"}) {
        SCOPED_TRACE(name);
        COpened opened(FixturePath(name));
        ASSERT_EQ(opened.m_error, "");
        const CStory& story = opened.m_story;
        EXPECT_EQ(story.CharFormatAt(PositionOf(opened, u"mono")).m_fontName, u"DejaVu Sans Mono");
        EXPECT_EQ(story.CharFormatAt(PositionOf(opened, u"中文")).m_fontName, u"DejaVu Sans Mono");
        EXPECT_TRUE(story.CharFormatAt(PositionOf(opened, u"hidden")).m_hidden);
        EXPECT_FALSE(story.CharFormatAt(PositionOf(opened, u"Fonts")).m_hidden);
        EXPECT_EQ(story.CharFormatAt(PositionOf(opened, u"Fonts")).m_fontName, u"");
        // The East Asian font stays with the run, for the writer to put back.
        EXPECT_NE(story.CharFormatAt(PositionOf(opened, u"中文")).m_opaque.find("Noto Sans CJK"),
                  std::string::npos);
    }
    COpened opened(FixturePath("libreoffice.docx"));
    // The shading is checked only for libreoffice.docx, compared as one integer.
    EXPECT_EQ(opened.m_story.CharFormatAt(PositionOf(opened, u"shaded")).m_shading, 0x00FFFF);
    struct Expected {
        std::u16string_view m_prefix;
        std::int32_t m_alignment;
        std::int32_t m_rule;
        float m_spacing;
        std::int32_t m_order;
    };
    // For each paragraph, the first characters pick it out. The single and double rules carry
    // spacings of 12 and 24, and the exact rule keeps its 18.
    for (const Expected& expected : {
             Expected{u"Plain", word::wdAlignParagraphLeft, word::wdLineSpaceSingle, 12.0f,
                      word::wdReadingOrderLtr},
             Expected{u"Centered", word::wdAlignParagraphCenter, word::wdLineSpaceDouble, 24.0f,
                      word::wdReadingOrderLtr},
             Expected{u"Justified", word::wdAlignParagraphJustify, word::wdLineSpaceExactly, 18.0f,
                      word::wdReadingOrderLtr},
             Expected{u"שלום", word::wdAlignParagraphLeft, word::wdLineSpaceSingle, 12.0f,
                      word::wdReadingOrderRtl},
         }) {
        const ParagraphFormat& format =
            opened.m_story.ParagraphFormatAt(ParagraphStart(opened, expected.m_prefix));
        EXPECT_EQ(format.m_alignment, expected.m_alignment);
        EXPECT_EQ(format.m_lineSpacingRule, expected.m_rule);
        EXPECT_FLOAT_EQ(format.m_lineSpacing, expected.m_spacing);
        EXPECT_EQ(format.m_readingOrder, expected.m_order);
    }
}

// List strings follow each file's own numbering definitions. The nested level reads "a)" in two
// fixtures and "1." in pandoc's, and a paragraph outside any list gives an empty string.
TEST(DocxReadTest, ListParagraphsNumberAsTheFileSays) {
    const std::vector<std::tuple<std::string, std::u16string_view, std::u16string>> cases = {
        {"libreoffice.docx", u"First item", u"1."},
        {"libreoffice.docx", u"Nested item", u"a)"},
        {"libreoffice.docx", u"Second item", u"2."},
        // LibreOffice writes its bullet as the Symbol font's private-use character.
        {"libreoffice.docx", u"Bullet item", u"\uF0B7"},
        {"libreoffice.docx", u"Plain", u""},
        {"docx-js.docx", u"First item", u"1."},
        {"docx-js.docx", u"Nested item", u"a)"},
        {"docx-js.docx", u"Second item", u"2."},
        {"pandoc.docx", u"First item", u"1."},
        {"pandoc.docx", u"Nested item", u"1."},
        {"pandoc.docx", u"Second item", u"2."},
    };
    for (const auto& [name, prefix, number] : cases) {
        SCOPED_TRACE(name + " " + std::string(prefix.begin(), prefix.end()));
        COpened opened(FixturePath(name));
        EXPECT_EQ(opened.m_story.ListString(ParagraphStart(opened, prefix)), number);
    }
    COpened opened(FixturePath("libreoffice.docx"));
    const std::int32_t first = ParagraphStart(opened, u"First item");
    // Converting the first item's number puts "1." and a tab into its text, which Paragraphs()
    // then shows. In libreoffice.docx, index 6 is First item.
    opened.m_story.ConvertNumbersToText(first, first);
    EXPECT_EQ(opened.Paragraphs()[6], u"1.\tFirst item");
}

// In every fixture, the last cell's text must be followed by kCellMark. A position in it must
// count as in a table, and the first paragraph must not.
TEST(DocxReadTest, TableCellsEndWithTheEndOfCellMark) {
    for (const std::string& name : kFixtures) {
        SCOPED_TRACE(name);
        COpened opened(FixturePath(name));
        const std::u16string text = opened.Text();
        const std::u16string_view last = name == "pandoc.docx" ? u"B2" : u"Cell B2";
        const auto cell = text.find(last);
        ASSERT_NE(cell, std::u16string::npos);
        EXPECT_EQ(text[cell + last.size()], kCellMark);
        EXPECT_TRUE(opened.m_story.ParagraphFormatAt(static_cast<std::int32_t>(cell)).m_inTable);
        EXPECT_FALSE(opened.m_story.ParagraphFormatAt(0).m_inTable);
        // pandoc adds a header row.
        EXPECT_EQ(std::count(text.begin(), text.end(), kCellMark), name == "pandoc.docx" ? 6 : 4);
    }
    // A cell of two paragraphs: only its last one ends with the cell mark.
    COpened opened(FixturePath("libreoffice.docx"));
    const std::u16string text = opened.Text();
    // The cell's first paragraph ends with \r, and only the second one ends with the cell mark
    // \x07.
    EXPECT_NE(text.find(u"Cell B1\rSecond line of B1\x07"), std::u16string::npos);
}

// libreoffice.docx holds three fields: a sequence, a page number and a reference to Intro. Code
// gives each field's instruction text, and Result gives the span its result takes in the story.
TEST(DocxReadTest, FieldsAndBookmarksKeepTheirPlaces) {
    COpened opened(FixturePath("libreoffice.docx"));
    ASSERT_EQ(opened.m_fields.Count(), 3);
    const std::vector<std::pair<std::u16string, std::u16string>> expected = {
        {u" SEQ Figure \\* ARABIC ", u"1"}, {u" PAGE ", u"1"}};
    for (std::int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(opened.m_fields.Code(i), expected[static_cast<std::size_t>(i)].first);
        const Span result = opened.m_fields.Result(i);
        EXPECT_EQ(opened.m_story.Text(result.m_start, result.m_end),
                  expected[static_cast<std::size_t>(i)].second);
    }
    // The reference field's result is the bookmarked text itself, the same text the Intro span
    // gives below.
    const Span reference = opened.m_fields.Result(2);
    EXPECT_EQ(opened.m_story.Text(reference.m_start, reference.m_end), u"Bookmarked text");
    EXPECT_NE(opened.m_fields.Code(2).find(u"REF Intro"), std::u16string::npos);
    // This returns the story text the named bookmark covers. Point is an empty span at one
    // position, so its text is empty.
    const auto spanText = [&](std::u16string_view name) {
        const auto bookmark = opened.m_story.FindBookmark(name);
        EXPECT_TRUE(bookmark) << std::string(name.begin(), name.end());
        const Span span = opened.m_story.BookmarkSpan(*bookmark);
        return opened.m_story.Text(span.m_start, span.m_end);
    };
    EXPECT_EQ(spanText(u"Intro"), u"Bookmarked text");
    EXPECT_EQ(spanText(u"Point"), u"");
    // A bookmark around the whole section, outside any paragraph in the file.
    COpened pandoc(FixturePath("pandoc.docx"));
    // The section bookmark starts at 0 and ends at or past the last character, so it covers the
    // whole story even though the file places it outside any paragraph.
    const auto section = pandoc.m_story.FindBookmark(u"a-heading");
    ASSERT_TRUE(section);
    EXPECT_EQ(pandoc.m_story.BookmarkSpan(*section).m_start, 0);
    EXPECT_GE(pandoc.m_story.BookmarkSpan(*section).m_end, pandoc.m_story.Length() - 1);
}

}  // namespace
}  // namespace quillora::wordmodel::docx::testing
