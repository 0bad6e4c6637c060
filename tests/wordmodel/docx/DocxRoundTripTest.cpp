/*
 * Saves documents from the fixtures, either unchanged, edited or built new, and checks the saved
 * package. Untouched parts must be kept byte for byte, and the main part's original paragraph
 * elements must stay in order. Bookmark ids must be unique, and the text read back must be equal.
 * Translate inserts shaded, bookmarked paragraphs, with SomethingBeginsAt marking the places to
 * pass over. The files are then reopened with COpened, scanned as raw XML, or converted by
 * LibreOffice to text or PDF. Failed and overwriting saves are checked for leftover files, and the
 * fuzzing entry is fed whole, cut and empty fixtures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/wordmodel/docx/DocxTestSupport.h"

namespace quillora::wordmodel::docx::testing {
namespace {

constexpr const char* kMainPart = "word/document.xml";

// Inserts after every paragraph outside tables a shaded, bookmarked translation of it, as the
// add-in does, as a paragraph of its own in front of the next one (so not before the last
// paragraph or a table); returns the translations in order. Where a bookmark or field begins
// with the next paragraph the insertion would move it, touching that paragraph: those places
// are passed over.
bool SomethingBeginsAt(COpened& opened, std::int32_t position) {
    // Returns true when a bookmark near the position starts exactly there, or when any field's
    // result starts there. Inserting at that position would shift that bookmark or field.
    for (const auto& bookmark : opened.m_story.BookmarksNear(position, position)) {
        if (opened.m_story.BookmarkSpan(*bookmark).m_start == position) {
            return true;
        }
    }
    for (std::int32_t i = 0; i < opened.m_fields.Count(); ++i) {
        if (opened.m_fields.Result(i).m_start == position) {
            return true;
        }
    }
    return false;
}

// Walks paragraph by paragraph from position 0 and stops at the paragraph that ends at the story's
// length, so the last paragraph never gets a translation.
std::vector<std::u16string> Translate(COpened& opened) {
    std::vector<std::u16string> translations;
    CStory& story = opened.m_story;
    std::int32_t position = 0;
    int number = 0;
    while (story.ParagraphAt(position).m_end < story.Length()) {
        const Span paragraph = story.ParagraphAt(position);
        const std::int32_t next = paragraph.m_end;
        // This skips paragraphs that end with something other than a paragraph mark, such as a
        // cell mark. It also skips paragraphs in a table or just before one, those under 3
        // characters counting the mark, and places where a bookmark or field starts.
        if (story.At(paragraph.m_end - 1) != kParagraphMark ||
            story.ParagraphFormatAt(paragraph.m_start).m_inTable ||
            story.ParagraphFormatAt(next).m_inTable || paragraph.m_end - paragraph.m_start < 3 ||
            SomethingBeginsAt(opened, next)) {
            position = next;
            continue;
        }
        // Labels count only translated paragraphs, so T1, T2 and the bookmarks Pair1, Pair2 match
        // the order of the returned list.
        const std::string label = "T" + std::to_string(++number);
        std::u16string translation(label.begin(), label.end());
        translation += u" 译文";
        // Replacing the empty span at next inserts the translation and its own paragraph mark in
        // front of the next paragraph. The returned span covers both, so text leaves out the mark.
        const Span inserted = story.Replace(next, next, translation + u"\r");
        const Span text{inserted.m_start, inserted.m_end - 1};
        story.ApplyCharFormat(text.m_start, text.m_end,
                              [](CharFormat& format) { format.m_shading = 0xCCFFCC; });
        // The bookmark name drops the label's leading T, so label T3 gives Pair3.
        story.AddBookmark(u"Pair" + std::u16string(label.begin() + 1, label.end()), text.m_start,
                          text.m_end);
        translations.push_back(translation);
        // Going on from the end of the inserted paragraph keeps the loop from translating its own
        // translations.
        position = inserted.m_end;
    }
    return translations;
}

// Collects the w:id value that follows each bookmark start tag and counts the starts. A set
// smaller than the count means two starts share an id.
std::set<std::string> BookmarkIds(const std::string& mainPart, std::size_t* count) {
    std::set<std::string> ids;
    *count = 0;
    for (std::size_t at = mainPart.find("<w:bookmarkStart"); at != std::string::npos;
         at = mainPart.find("<w:bookmarkStart", at + 1)) {
        // The 6 skips w:id=" to reach the first character of the value.
        const std::size_t id = mainPart.find("w:id=\"", at) + 6;
        ids.insert(mainPart.substr(id, mainPart.find('"', id) - id));
        ++*count;
    }
    return ids;
}

// Reads the whole file as bytes. Binary mode keeps the line ends as they were written.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// An unchanged save must keep every part. The main part only has to be XML-equal, with
// XmlDifference returning empty, and every other part must match byte for byte.
TEST(DocxRoundTripTest, AnUnchangedDocumentKeepsEveryPart) {
    for (const std::string& name : kFixtures) {
        SCOPED_TRACE(name);
        const std::filesystem::path saved = FreshFolder() / "saved.docx";
        COpened opened(FixturePath(name));
        ASSERT_EQ(opened.m_error, "");
        ASSERT_EQ(opened.Save(saved), "");
        const auto before = ReadParts(FixturePath(name));
        const auto after = ReadParts(saved);
        ASSERT_EQ(before.size(), after.size());
        for (const auto& [part, data] : before) {
            SCOPED_TRACE(part);
            ASSERT_TRUE(after.contains(part));
            if (part == kMainPart) {
                EXPECT_EQ(XmlDifference(data, after.at(part)), "");
            } else {
                EXPECT_TRUE(data == after.at(part));
            }
        }
        COpened reopened(saved);
        EXPECT_EQ(reopened.Paragraphs(), opened.Paragraphs());
    }
}

TEST(DocxRoundTripTest, EditsKeepUntouchedParagraphsAndUniqueBookmarkIds) {
    for (const std::string& name : kFixtures) {
        SCOPED_TRACE(name);
        const std::filesystem::path saved = FreshFolder() / "saved.docx";
        COpened opened(FixturePath(name));
        const std::vector<std::u16string> translations = Translate(opened);
        ASSERT_FALSE(translations.empty());
        ASSERT_EQ(opened.Save(saved), "");

        // Every paragraph element of the file is still there, in order: the translations
        // went in between them, and the paragraphs they follow did not change.
        const std::vector<std::string> original =
            ParagraphElements(ReadParts(FixturePath(name)).at(kMainPart));
        const std::string mainPart = ReadParts(saved).at(kMainPart);
        const std::vector<std::string> written = ParagraphElements(mainPart);
        // Exactly one new paragraph element per translation.
        EXPECT_EQ(written.size(), original.size() + translations.size());
        // Searching forward from the last match checks the order: each original element must turn
        // up after the one before it.
        auto next = written.begin();
        for (const std::string& element : original) {
            next = std::find(next, written.end(), element);
            ASSERT_NE(next, written.end()) << element;
        }
        std::size_t starts = 0;
        // The ids are unique when the set holds as many ids as there are start elements.
        EXPECT_EQ(BookmarkIds(mainPart, &starts).size(), starts);

        COpened reopened(saved);
        ASSERT_EQ(reopened.m_error, "");
        EXPECT_EQ(reopened.Paragraphs(), opened.Paragraphs());
        // After a reload, bookmark Pair(i+1) must cover exactly translation i and keep its
        // shading.
        for (std::size_t i = 0; i < translations.size(); ++i) {
            const std::string label = std::to_string(i + 1);
            const auto bookmark =
                reopened.m_story.FindBookmark(u"Pair" + std::u16string(label.begin(), label.end()));
            ASSERT_TRUE(bookmark);
            const Span span = reopened.m_story.BookmarkSpan(*bookmark);
            EXPECT_EQ(reopened.m_story.Text(span.m_start, span.m_end), translations[i]);
            EXPECT_EQ(reopened.m_story.CharFormatAt(span.m_start).m_shading, 0xCCFFCC);
        }
        EXPECT_EQ(reopened.m_fields.Count(), opened.m_fields.Count());

        // A second save starts from what the first one wrote.
        opened.m_story.Replace(0, 1, u"Changed: ");
        // The edit stays inside the first paragraph, so the second file must have as many
        // paragraph elements as the first one saved.
        const std::filesystem::path second = saved.parent_path() / "second.docx";
        ASSERT_EQ(opened.Save(second), "");
        EXPECT_EQ(COpened(second).Paragraphs(), opened.Paragraphs());
        EXPECT_EQ(ParagraphElements(ReadParts(second).at(kMainPart)).size(), written.size());
    }
}

TEST(DocxRoundTripTest, EditedParagraphsKeepTheirLinksRevisionsAndObjects) {
    // Words change inside paragraphs whose text sits in a hyperlink, a tracked deletion and
    // next to a picture and a footnote reference: those stay around the text they held. A
    // table cell gains a paragraph.
    const std::filesystem::path folder = FreshFolder();
    COpened opened(FixturePath("libreoffice.docx"));
    const std::vector<std::pair<std::u16string, std::u16string>> edits = {
        {u" here.", u" over there."},
        {u"Kept", u"Still kept"},
        {u" end.", u" the end."},
        {u"Note here", u"A note here"},
        {u"Cell A2", u"Cell A2\rMore in A2"}};
    // Each edit looks for its text again, because earlier edits shift later positions. Only the
    // first match is replaced.
    for (const auto& [from, to] : edits) {
        const auto at = static_cast<std::int32_t>(opened.Text().find(from));
        // A missing match gives npos, which comes out as -1 when converted to int32, so this fails
        // when the text is not found.
        ASSERT_GE(at, 0);
        opened.m_story.Replace(at, at + static_cast<std::int32_t>(from.size()), to);
    }
    ASSERT_EQ(opened.Save(folder / "edited.docx"), "");
    const std::string mainPart = ReadParts(folder / "edited.docx").at(kMainPart);
    // These fragments show the hyperlink, the deleted run, the drawing and footnote reference 2
    // still sitting around the edited text.
    for (const char* kept :
         {"link to example</w:t></w:r></w:hyperlink>", "<w:delText xml:space=\"preserve\">gone ",
          "<w:drawing>", "<w:footnoteReference w:id=\"2\"/>"}) {
        EXPECT_NE(mainPart.find(kept), std::string::npos) << kept;
    }
    EXPECT_NE(mainPart.find("r:id=\"rId"), std::string::npos);
    COpened reopened(folder / "edited.docx");
    EXPECT_EQ(reopened.Paragraphs(), opened.Paragraphs());
    // LibreOffice's plain-text export must succeed, and its output must carry the edited hyperlink
    // sentence.
    ASSERT_EQ(ConvertWithLibreOffice(folder / "edited.docx", "txt:Text (encoded):UTF8", folder), 0);
    const std::string text = ReadText(folder / "edited.txt");
    EXPECT_NE(text.find("A link to example over there."), std::string::npos);
    EXPECT_EQ(reopened.Text(), opened.Text());
    // Cell A2 now holds two paragraphs. Only the added one ends with the cell mark \a, and the
    // next cell follows it directly.
    EXPECT_NE(reopened.Text().find(u"Cell A2\rMore in A2\a"
                                   u"Cell B2\a"),
              std::u16string::npos);
}

TEST(DocxRoundTripTest, LibreOfficeOpensTranslatedDocuments) {
    for (const std::string& name : kFixtures) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = FreshFolder();
        COpened opened(FixturePath(name));
        const std::vector<std::u16string> translations = Translate(opened);
        ASSERT_EQ(opened.Save(folder / "translated.docx"), "");
        ASSERT_EQ(
            ConvertWithLibreOffice(folder / "translated.docx", "txt:Text (encoded):UTF8", folder),
            0);
        const std::string text = ReadText(folder / "translated.txt");
        // Source and translation in order: each translation follows the last one.
        std::size_t at = 0;
        // Each translation is searched for after the previous match in the exported text, so they
        // must come out in order.
        for (const std::u16string& translation : translations) {
            std::string utf8;
            // Only the ASCII characters go into the search string, so "T1 译文" looks for "T1 ". The
            // Chinese text is checked once, below, as UTF-8.
            for (const char16_t c : translation) {
                utf8 += c < 0x80 ? std::string(1, static_cast<char>(c)) : "";
            }
            at = text.find(utf8, at);
            ASSERT_NE(at, std::string::npos) << utf8;
        }
        EXPECT_NE(text.find("译文"), std::string::npos);
        // The last paragraph must come out too, so the export did not stop early. For pandoc.docx,
        // that paragraph is the equation one.
        EXPECT_NE(text.find(name == "pandoc.docx" ? "An equation" : "Last paragraph"),
                  std::string::npos);
        if (name == "libreoffice.docx") {
            // The PDF and a picture of its first page stay in the build folder to look at.
            ASSERT_EQ(ConvertWithLibreOffice(folder / "translated.docx", "pdf", folder), 0);
            // pdftoppm renders page 1 at 60 dpi into a single PNG. With -singlefile the name gets
            // only .png added, which is the file checked next.
            const std::filesystem::path picture =
                std::filesystem::path(QUILLORA_DOCX_OUTPUT) / "translated-first-page";
            EXPECT_EQ(
                RunProgram({"pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile",
                            (folder / "translated.pdf").string(), picture.string()}),
                0);
            EXPECT_TRUE(std::filesystem::exists(picture.string() + ".png"));
        }
    }
}

// Saving into a folder that does not exist must fail with an error naming the target, and must not
// create that folder.
TEST(DocxRoundTripTest, AFailedSaveLeavesNoFile) {
    const std::filesystem::path folder = FreshFolder();
    COpened opened(FixturePath("pandoc.docx"));
    const std::filesystem::path target = folder / "missing" / "saved.docx";
    const std::string problem = opened.Save(target);
    EXPECT_NE(problem.find(target.string()), std::string::npos) << problem;
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    // Saving over a file replaces it whole.
    std::filesystem::copy_file(FixturePath("libreoffice.docx"), folder / "over.docx");
    ASSERT_EQ(opened.Save(folder / "over.docx"), "");
    EXPECT_EQ(COpened(folder / "over.docx").Paragraphs(), opened.Paragraphs());
    // One entry in the folder means the overwriting save left no temporary or extra file beside
    // the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

// Builds a story from scratch and saves it into the empty package from CDocxFile::CreateEmpty,
// which has no fixture behind it.
TEST(DocxRoundTripTest, ANewDocumentSavesAsAPackageOthersOpen) {
    CStory story;
    CFieldList fields(story);
    ParagraphFormat centered;
    centered.m_alignment = word::wdAlignParagraphCenter;
    story.AppendParagraph(u"A new title", ParagraphEnd::Paragraph, centered);
    CharFormat shaded;
    shaded.m_shading = 0xCCFFCC;
    shaded.m_fontName = u"DejaVu Sans";
    story.AppendParagraph(u"Its only line", ParagraphEnd::Paragraph, {}, shaded);
    // Positions count the first paragraph and its mark. "A new title" is 11 characters, so 12 to
    // 25 covers all 13 characters of "Its only line".
    story.AddBookmark(u"Line", 12, 25);
    const std::filesystem::path folder = FreshFolder();
    ASSERT_EQ(CDocxFile::CreateEmpty()->Save(folder / "new.docx", story, fields), "");

    COpened reopened(folder / "new.docx");
    ASSERT_EQ(reopened.m_error, "");
    EXPECT_EQ(reopened.Paragraphs(),
              (std::vector<std::u16string>{u"A new title", u"Its only line"}));
    EXPECT_EQ(reopened.m_story.ParagraphFormatAt(0).m_alignment, word::wdAlignParagraphCenter);
    EXPECT_EQ(reopened.m_story.CharFormatAt(12).m_shading, 0xCCFFCC);
    EXPECT_EQ(reopened.m_story.CharFormatAt(12).m_fontName, u"DejaVu Sans");
    ASSERT_TRUE(reopened.m_story.FindBookmark(u"Line"));
    EXPECT_EQ(reopened.m_story.BookmarkSpan(*reopened.m_story.FindBookmark(u"Line")),
              (Span{12, 25}));
    // Converting the new file must succeed, and the text must begin with the title.
    ASSERT_EQ(ConvertWithLibreOffice(folder / "new.docx", "txt:Text (encoded):UTF8", folder), 0);
    EXPECT_EQ(ReadText(folder / "new.txt").find("A new title"), 3u);  // after the byte-order mark
}

TEST(DocxRoundTripTest, TheFuzzingEntryReadsAnyBytes) {
    for (const std::string& name : kFixtures) {
        std::ifstream file(FixturePath(name), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Each fixture is passed whole, then its first third, then with length 0, and the entry
        // must return 0 every time.
        for (const std::size_t length : {bytes.size(), bytes.size() / 3, std::size_t{0}}) {
            EXPECT_EQ(
                ReadDocxForFuzzing(reinterpret_cast<const std::uint8_t*>(bytes.data()), length), 0);
        }
    }
}

}  // namespace
}  // namespace quillora::wordmodel::docx::testing
