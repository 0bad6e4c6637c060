/*
 * Checks that damaged or unreadable .docx packages are refused, with an error that names the file
 * and the problem, and that odd but readable content still opens. Each case reads a fixture's
 * parts with ReadParts, spoils them, writes them back with WriteParts into a folder from
 * FreshFolder, and opens the result with COpened. The test then checks that object's m_file and
 * m_error. Inflation bounds are set through PackageLimits. The readable case goes on to save and
 * reopen the document.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/wordmodel/docx/DocxTestSupport.h"

namespace quillora::wordmodel::docx::testing {
namespace {

using Parts = std::map<std::string, std::string>;

// Only the first match is replaced. The ASSERT fails the test when from is missing, so a changed
// fixture cannot quietly turn a case into one that spoils nothing. As a fatal assertion in a void
// helper, it returns from Replace only.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Puts a document type declaration in front of the root element of a part.
void Declare(std::string& part, const std::string& declaration) {
    // Finding the root's opening tag puts the declaration just in front of it, after anything that
    // comes before the root in the part.
    const std::size_t root = part.find("<w:document");
    ASSERT_NE(root, std::string::npos);
    part.insert(root, declaration);
}

// One spoiled-package case: a label for SCOPED_TRACE, the edit made to the parts, and a substring
// that the error must contain.
struct BadPackage {
    const char* m_what;
    std::function<void(Parts&)> m_spoil;  // changes a real document's parts
    const char* m_problem;                // what the error must say
};

TEST(DocxBadInputTest, DamagedPackagesAreRefusedWithTheProblem) {
    // Each level repeats the one before it: b is 8 copies of a, and c is 10 copies of b, so c
    // stands for 80 copies of a. The expected error names the declaration itself, so nothing has
    // to be expanded.
    const std::string billionLaughs =
        "<!DOCTYPE w:document [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>";
    const std::vector<BadPackage> cases = {
        {"no main part", [](Parts& parts) { parts.erase("word/document.xml"); },
         "has no word/document.xml"},
        {"main part cut short",
         [](Parts& parts) {
             // Halving the main part leaves elements open, so it no longer parses.
             std::string& main = parts["word/document.xml"];
             main.resize(main.size() / 2);
         },
         "word/document.xml is not well-formed XML"},
        {"entity expansion",
         [&](Parts& parts) { Declare(parts["word/document.xml"], billionLaughs); },
         "declares a document type"},
        {"external entity",
         [](Parts& parts) {
             // An external entity is refused with the same message as the inline ones: the error
             // is about the document type declaration, not about the entity.
             Declare(parts["word/document.xml"],
                     "<!DOCTYPE w:document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>");
         },
         "declares a document type"},
        {"relationship outside the package",
         [](Parts& parts) {
             // The numbering relationship's target is rewritten to climb above the package root
             // with ../ steps. The reader must refuse it rather than resolve it.
             Replace(parts["word/_rels/document.xml.rels"], "Target=\"numbering.xml\"",
                     "Target=\"../../../etc/passwd\"");
         },
         "points outside the package"},
        {"broken numbering part",
         [](Parts& parts) { parts["word/numbering.xml"] = "<w:numbering"; },
         "word/numbering.xml is not well-formed XML"},
        {"not WordprocessingML",
         [](Parts& parts) {
             // Both tags are renamed so the part stays well-formed. Only the root name is wrong,
             // which tests the root check apart from the XML parse.
             Replace(parts["word/document.xml"], "<w:document", "<w:documentx");
             Replace(parts["word/document.xml"], "</w:document>", "</w:documentx>");
         },
         "is not a WordprocessingML document"},
    };
    // Each case reads the fixture again, so the edits of one case never carry into the next.
    for (const BadPackage& bad : cases) {
        SCOPED_TRACE(bad.m_what);
        Parts parts = ReadParts(FixturePath("libreoffice.docx"));
        bad.m_spoil(parts);
        const std::filesystem::path path = FreshFolder() / "bad.docx";
        WriteParts(path, parts);
        COpened opened(path);
        EXPECT_FALSE(opened.m_file);
        // rfind at position 0 matches only at the start, so this checks that the error begins with
        // the path, a colon and a space.
        EXPECT_EQ(opened.m_error.rfind(path.string() + ": ", 0), 0u) << opened.m_error;
        EXPECT_NE(opened.m_error.find(bad.m_problem), std::string::npos) << opened.m_error;
    }
}

TEST(DocxBadInputTest, FilesThatAreNoPackageAreRefused) {
    std::ifstream fixture(FixturePath("pandoc.docx"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(fixture)),
                            std::istreambuf_iterator<char>());
    // Dropping the last 30 bytes cuts off the zip end-of-central-directory record, which is at
    // least 22 bytes long.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"plain text", "This is not a zip file at all."},
        {"empty", ""},
        {"truncated zip", whole.substr(0, whole.size() / 2)},
        {"zip without its directory", whole.substr(0, whole.size() - 30)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const std::filesystem::path path = FreshFolder() / "bad.docx";
        // The temporary ofstream is flushed and closed at the end of this statement, before
        // COpened reads the file.
        std::ofstream(path, std::ios::binary) << bytes;
        COpened opened(path);
        EXPECT_FALSE(opened.m_file);
        EXPECT_NE(opened.m_error.find("not a readable zip package"), std::string::npos)
            << opened.m_error;
    }
    // A path that does not exist must give its own message, not the one for a file that is no zip.
    COpened missing(FreshFolder() / "missing.docx");
    EXPECT_NE(missing.m_error.find("cannot be opened"), std::string::npos) << missing.m_error;
}

TEST(DocxBadInputTest, PartsThatInflatePastTheBoundAreRefused) {
    // A part of zeros deflates to almost nothing: the bound must count what comes out.
    Parts parts = ReadParts(FixturePath("pandoc.docx"));
    // 8 << 20 zero bytes, 8 MiB in all, while the package written from them must stay under 1 MiB.
    // A bound on compressed size alone would let this part through.
    parts["word/media/zeros.bin"] = std::string(std::size_t{8} << 20, '\0');
    const std::filesystem::path path = FreshFolder() / "bomb.docx";
    WriteParts(path, parts);
    ASSERT_LT(std::filesystem::file_size(path), std::uintmax_t{1} << 20);
    PackageLimits limits;
    // A 4 MiB limit per part is under the 8 MiB this part inflates to, so the open must fail and
    // name the part.
    limits.m_maxPartBytes = std::size_t{4} << 20;
    COpened opened(path, limits);
    EXPECT_FALSE(opened.m_file);
    EXPECT_NE(opened.m_error.find("word/media/zeros.bin: inflates past the size limit"),
              std::string::npos)
        << opened.m_error;
    // A 64 MiB part limit now allows the part, but a 2 MiB total limit must still refuse the
    // package.
    limits.m_maxPartBytes = std::size_t{64} << 20;
    limits.m_maxTotalBytes = std::size_t{2} << 20;
    EXPECT_FALSE(COpened(path, limits).m_file);
    // With the default limits the package opens, so the refusals above came from the limits set
    // here.
    EXPECT_TRUE(COpened(path).m_file);
}

TEST(DocxBadInputTest, OddButReadableContentOpens) {
    // Values out of range are held to their range, unmatched bookmark marks and colliding ids
    // are passed over, as Word does; the document opens and saves with unique ids.
    Parts parts = ReadParts(FixturePath("libreoffice.docx"));
    std::string& main = parts["word/document.xml"];
    // The line spacing is far beyond the int32 range. The check below only requires the value read
    // to be no more than 1584.
    Replace(main, "w:line=\"480\"", "w:line=\"99999999999999999999999\"");
    // A negative list level. The "2." expected below, rather than "a)", means the paragraph counts
    // at the first level, after First item.
    Replace(main, "<w:ilvl w:val=\"1\"/>", "<w:ilvl w:val=\"-7\"/>");
    // This removes the end mark of bookmark id 0 and leaves its start unmatched. Intro is then
    // expected to be missing, not stretched to some later point.
    Replace(main, "<w:bookmarkEnd w:id=\"0\"/>", "");
    // A second element takes id 1, so two ids collide. The document must still open and save.
    Replace(main, "w:id=\"5\"", "w:id=\"1\"");
    Replace(main, "w:fill=\"FFFF00\"", "w:fill=\"not a colour\"");
    const std::filesystem::path folder = FreshFolder();
    WriteParts(folder / "odd.docx", parts);
    COpened opened(folder / "odd.docx");
    ASSERT_EQ(opened.m_error, "");
    const std::u16string text = opened.Text();
    const auto centered = static_cast<std::int32_t>(text.find(u"Centered"));
    EXPECT_LE(opened.m_story.ParagraphFormatAt(centered).m_lineSpacing, 1584.0f);
    EXPECT_EQ(opened.m_story.ListString(static_cast<std::int32_t>(text.find(u"Nested"))), u"2.");
    EXPECT_FALSE(opened.m_story.FindBookmark(u"Intro"));
    // Saving and reopening must give the same paragraphs, so the clamped values and dropped marks
    // survive a round trip.
    ASSERT_EQ(opened.Save(folder / "saved.docx"), "");
    EXPECT_EQ(COpened(folder / "saved.docx").Paragraphs(), opened.Paragraphs());
}

}  // namespace
}  // namespace quillora::wordmodel::docx::testing
