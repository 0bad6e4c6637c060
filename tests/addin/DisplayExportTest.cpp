// The commands that work on a translated document: the three display modes, the colour toggle
// and colours, reading orders, and both exports.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "platform/text/Convert.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "tests/addin/TranslationFixture.h"
#include "tests/support/TempFolder.h"
#include "wordhost/HostError.h"
#include "wordmodel/ModelApplication.h"
#include "wordmodel/docx/DocxPackage.h"

namespace quillora::addintest {
namespace {

using Paragraphs = std::vector<std::u16string>;
using wordmodel::CStory;
using wordmodel::Span;

// Whether the characters of every pair mark of one kind are hidden.
struct Visibility {
    // True only when every character inside every TRF_ mark is hidden.
    bool sourcesHidden;
    // The same for TRT_ marks.
    bool translationsHidden;
    friend bool operator==(const Visibility&, const Visibility&) = default;
};

// Both flags start true, and each character's hidden flag is ANDed in over every TRF_ (source) or
// TRT_ (translation) bookmark span. Other bookmarks are skipped, and a kind with no marks keeps
// its flag true.
Visibility ShownSides(CStory& story) {
    Visibility shown{true, true};
    for (const auto& entry : story.Bookmarks()) {
        const bool source = entry->m_name.starts_with(u"TRF_");
        if (!source && !entry->m_name.starts_with(u"TRT_")) {
            continue;
        }
        const Span span = story.BookmarkSpan(*entry);
        for (std::int32_t i = span.m_start; i < span.m_end; ++i) {
            (source ? shown.sourcesHidden : shown.translationsHidden) &=
                story.CharFormatAt(i).m_hidden;
        }
    }
    return shown;
}

// The reading order of the paragraph holding each mark of one kind, or none when they differ.
std::optional<std::int32_t> MarkedOrder(CStory& story, std::u16string_view prefix) {
    // Takes the reading order of the paragraph at each mark's start. The result is empty both when
    // no mark of the kind exists and when two marks differ.
    std::optional<std::int32_t> order;
    for (const auto& entry : story.Bookmarks()) {
        if (!entry->m_name.starts_with(prefix)) {
            continue;
        }
        const std::int32_t found =
            story.ParagraphFormatAt(story.BookmarkSpan(*entry).m_start).m_readingOrder;
        if (order && *order != found) {
            return std::nullopt;
        }
        order = found;
    }
    return order;
}

// Fixture whose documents are already translated, holding pairs of source and translation marks.
class CTranslatedDocumentTest : public CTranslationTest {
protected:
    // A translated two-paragraph document.
    com::ComPtr<wordmodel::CModelDocument> Translated(std::u16string_view source = u"en",
                                                      std::u16string_view target = u"zh") {
        auto document = Open({u"First line.", u"Second line."}, source, target);
        // One queued translation per paragraph, used in paragraph order, so T1 pairs with the
        // first line.
        QueueTranslations({"T1", "T2"});
        TranslateAll();
        return document;
    }

    // The source texts that ExpectPairInvariants compares the pairs against.
    const Paragraphs m_sources = {u"First line.", u"Second line."};
};

TEST_F(CTranslatedDocumentTest, DisplayModesAndTheColourToggleHideAndShadeTheirSides) {
    const auto document = Translated();
    // Both view flags are turned on first, so the checks below show that every press turns them
    // off again.
    document->View() = {true, true};
    const struct {
        const char* step;
        const char16_t* control;  // pressed or toggled
        Visibility visibility;
        bool colored;
    } steps[] = {
        {"Original", u"butShowSource", {false, true}, false},
        {"toggle pressed while translations are hidden", u"butShowTransColor", {false, true}, true},
        {"toggle released", u"butShowTransColor", {false, true}, false},
        {"Translation", u"butShowResult", {true, false}, false},
        {"Bilingual contrast", u"butShowAll", {false, false}, true},
    };
    // The steps build on each other in one document: the colour toggle is pressed and released
    // while Original mode hides the translations.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        m_host.Press(step.control);
        EXPECT_EQ(ShownSides(document->Story()), step.visibility);
        ExpectPairInvariants(*document, {m_sources, step.colored});
        EXPECT_FALSE(document->View().m_showHiddenText);
        EXPECT_FALSE(document->View().m_showAll);
        bool updating = false;
        m_host.Application().get_ScreenUpdating(&updating);
        EXPECT_TRUE(updating) << "screen updating restored";
    }
}

TEST_F(CTranslatedDocumentTest, ChoosingAPairColourRecoloursEveryPair) {
    const auto document = Translated();
    const struct {
        const char16_t* control;
        int index;  // -1: the gallery's "None" button
    } choices[] = {
        {u"galTransSourceColor", 0}, {u"galTransToColor", 12}, {u"butTransFromColorNone", -1}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(text::Utf16ToUtf8(choice.control));
        // A negative index presses the gallery's None button instead of choosing an item.
        if (choice.index < 0) {
            m_host.Press(choice.control);
        } else {
            m_host.Choose(choice.control, choice.index);
        }
        // Every pair must still satisfy the invariants after each recolour.
        ExpectPairInvariants(*document, {m_sources});
    }
    // The None button leaves the stored source colour as kNoColor.
    EXPECT_EQ(CConfig::GetConfig()->GetCustomStyle()->fromColor, CCustomStyle::kNoColor);
}

TEST_F(CTranslatedDocumentTest, RightToLeftLanguagesSetTheReadingOrders) {
    const struct {
        const char* title;
        const char16_t* source;
        const char16_t* target;
        std::int32_t sourceOrder;       // after the translation
        std::int32_t translationOrder;  // after the translation
        std::int32_t contrastSource;    // after "Bilingual contrast"
        std::int32_t contrastTranslation;
    } cases[] = {
        {"to Arabic", u"en", u"ar", 1, 0, 1, 0},
        {"from Arabic", u"ar", u"en", 1, 1, 0, 1},
        {"left to right both", u"en", u"zh", 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto document = Translated(c.source, c.target);
        CStory& story = document->Story();
        EXPECT_EQ(MarkedOrder(story, u"TRF_"), c.sourceOrder);
        EXPECT_EQ(MarkedOrder(story, u"TRT_"), c.translationOrder);
        // The reading-order button shows only for different languages whose contrast order is not
        // left-to-right on both sides. To Arabic gives true || true, so the button shows; en to zh
        // gives false, so it is hidden.
        EXPECT_EQ(m_host.Read(u"butSourceReadOrder").visible,
                  c.source != c.target && (c.contrastSource != 1 || c.contrastTranslation != 1));
        m_host.Press(u"butShowAll");
        EXPECT_EQ(MarkedOrder(story, u"TRF_"), c.contrastSource);
        EXPECT_EQ(MarkedOrder(story, u"TRT_"), c.contrastTranslation);
        ExpectPairInvariants(*document, {m_sources});
        // Closing lets the next case's Translated open a fresh document.
        m_host.Application().CloseDocument(document);
    }
}

TEST_F(CTranslatedDocumentTest, ExportsWriteTheirSidesUnshadedUnderAProposedName) {
    const struct {
        const char* title;
        const char16_t* control;
        const char16_t* proposed;
        Paragraphs written;
        bool translationsHidden;
    } cases[] = {
        {"bilingual, shown as Original",
         u"butExportAll",
         u"Report_en-zh.docx",
         {u"First line.", u"T1", u"Second line.", u"T2"},
         true},
        {"translation only", u"butExportResult", u"Report_zh.docx", {u"T1", u"T2"}, false},
    };
    const testsupport::CTempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case opens and translates a new document, so the first case's display mode does not
        // carry over.
        const auto document = Translated();
        if (c.translationsHidden) {
            m_host.Press(u"butShowSource");
        }
        // Snapshot to prove that the export leaves the open document untouched.
        const std::string before = DumpDocument(*document);
        std::u16string proposed;
        const std::u16string path = text::Utf8ToUtf16((folder.Path() / c.title).string() + ".docx");
        // The chooser records the proposed name and answers with the temp path, whatever was
        // proposed.
        m_host.Application().SetFileChooser(
            [&](word::MsoFileDialogType type, const std::u16string& initialName) {
                EXPECT_EQ(type, word::msoFileDialogSaveAs);
                proposed = initialName;
                return std::optional<std::u16string>(path);
            });
        com::ComPtr<wordmodel::CModelDocument> saved;
        m_host.Application().SetDocumentWriter(
            [&](wordmodel::CModelDocument& copy, const std::u16string& target) {
                // The written document is captured so the test can check it is a copy and nothing
                // else holds it.
                saved = com::ComPtr<wordmodel::CModelDocument>(&copy);
                return copy.WriteDocx(target);
            });
        m_host.Press(c.control);
        // Clearing the writer keeps its lambda from outliving the locals it refers to.
        m_host.Application().SetDocumentWriter(nullptr);
        EXPECT_EQ(proposed, c.proposed);
        ASSERT_TRUE(saved);
        EXPECT_NE(saved, document) << "a copy is written";
        saved->AddRef();
        // AddRef then Release returns the count left afterwards: 1 means only `saved` still holds
        // the copy.
        EXPECT_EQ(saved->Release(), 1u) << "nothing but this test holds the closed copy";
        EXPECT_EQ(DumpDocument(*document), before) << "the open document is left as it was";
        std::u16string name;
        ASSERT_EQ(document->get_Name(&name), com::S_OK);
        EXPECT_EQ(name, u"Report.docx");
        EXPECT_EQ(m_host.Application().Active(), document);
        EXPECT_EQ(m_host.Application().Documents().size(), 1u) << "the copy is closed";

        std::string error;
        const auto written = wordmodel::CModelDocument::OpenFile(path, &error);
        ASSERT_TRUE(written) << error;
        EXPECT_EQ(ParagraphTexts(*written), c.written);
        CStory& story = written->Story();
        // Every character of the written file is unshaded, whatever the open document's colours.
        for (std::int32_t i = 0; i < story.Length(); ++i) {
            EXPECT_EQ(story.CharFormatAt(i).m_shading, word::wdColorAutomatic) << i;
        }
        // The written file keeps its pair marks, and the first translation's hidden state follows
        // the display mode used at export.
        const auto translation = story.FindBookmark(u"TRT_1");
        ASSERT_TRUE(translation) << "exported pairs can be shown and exported again";
        EXPECT_EQ(story.CharFormatAt(story.BookmarkSpan(*translation).m_start).m_hidden,
                  c.translationsHidden);
        m_host.Application().CloseDocument(document);
    }
}

// The parts of the .docx package at path, by name, with the main part reduced to its section
// properties: an export rewrites the paragraphs, and everything else must come through as it was.
std::map<std::string, std::string> PartsBesideTheText(const std::filesystem::path& path) {
    std::string bytes;
    // A ReadFileBytes limit of 64 << 20 bytes, which is 64 MiB; an empty result string means
    // success.
    EXPECT_EQ(wordmodel::docx::ReadFileBytes(path, std::size_t{64} << 20, &bytes), "") << path;
    wordmodel::docx::CPackage package;
    EXPECT_EQ(package.Read(bytes, {}), "") << path;
    std::map<std::string, std::string> parts;
    for (const wordmodel::docx::PackagePart& part : package.Parts()) {
        parts[part.m_name] = part.m_data;
    }
    pugi::xml_document main;
    main.load_string(parts["word/document.xml"].c_str());
    std::ostringstream section;
    // Only the body's section properties are kept, printed raw, so page setup such as landscape
    // orientation is compared but the paragraph text is not.
    main.document_element().child("w:body").child("w:sectPr").print(section, "", pugi::format_raw);
    parts["word/document.xml"] = section.str();
    return parts;
}

TEST_F(CTranslationTest, ExportsOfADocumentFromAFileKeepItsStylesHeaderAndPageSetup) {
    const testsupport::CTempFolder folder;
    const std::filesystem::path original = folder.Path() / "Report.docx";
    std::filesystem::copy_file(
        std::filesystem::path(QUILLORA_ADDIN_FIXTURES) / "headed-report.docx", original);
    // Read before translating, to serve as the reference every export must match.
    const auto kept = PartsBesideTheText(original);
    ASSERT_TRUE(kept.contains("word/header1.xml"));
    ASSERT_NE(kept.at("word/styles.xml").find("ReportBody"), std::string::npos);
    ASSERT_NE(kept.at("word/document.xml").find("w:orient=\"landscape\""), std::string::npos);

    com::ComPtr<wordmodel::CModelDocument> document;
    ASSERT_EQ(m_host.Application().OpenFile(text::Utf8ToUtf16(original.string()), &document),
              com::S_OK);
    ChooseLanguages(u"en", u"zh");
    QueueTranslations({"T1", "T2"});
    TranslateAll();
    const Paragraphs sources = {u"First line.", u"Second line."};
    ExpectPairInvariants(*document, {sources});
    const std::string before = DumpDocument(*document);

    const struct {
        const char* title;
        const char16_t* control;
        Paragraphs written;
    } cases[] = {
        {"bilingual", u"butExportAll", {u"First line.", u"T1", u"Second line.", u"T2"}},
        {"translation only", u"butExportResult", {u"T1", u"T2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::filesystem::path path = folder.Path() / (std::string(c.title) + ".docx");
        m_host.Application().SetFileChooser([&](word::MsoFileDialogType, const std::u16string&) {
            return std::optional<std::u16string>(text::Utf8ToUtf16(path.string()));
        });
        m_host.Press(c.control);
        // Styles, header and page setup come through each export unchanged.
        EXPECT_EQ(PartsBesideTheText(path), kept);
        std::string error;
        const auto written =
            wordmodel::CModelDocument::OpenFile(text::Utf8ToUtf16(path.string()), &error);
        ASSERT_TRUE(written) << error;
        EXPECT_EQ(ParagraphTexts(*written), c.written);
    }
    EXPECT_EQ(DumpDocument(*document), before) << "the open document is left as it was";
    EXPECT_EQ(m_host.Application().Documents().size(), 1u) << "the copies are closed";

    // A file gone since it was opened: the export fails as Word's call did and writes nothing.
    std::filesystem::remove(original);
    const std::filesystem::path gone = folder.Path() / "gone.docx";
    m_host.Application().SetFileChooser([&](word::MsoFileDialogType, const std::u16string&) {
        return std::optional<std::u16string>(text::Utf8ToUtf16(gone.string()));
    });
    // The export's failure surfaces as a CHostError from the press, after which no file, extra
    // document or change to the open document remains.
    EXPECT_THROW(m_host.Press(u"butExportAll"), wordhost::CHostError);
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(m_host.Application().Documents().size(), 1u);
    EXPECT_EQ(DumpDocument(*document), before);
}

TEST_F(CTranslatedDocumentTest, TheUsersOwnSaveAsChangesNothing) {
    const auto document = Translated();
    const testsupport::CTempFolder folder;
    const std::u16string path = text::Utf8ToUtf16((folder.Path() / "Mine.docx").string());
    // A Save As made by the user, not by the add-in's export commands.
    ASSERT_EQ(document->Save(path, wordmodel::SaveAsUi::Shown), com::S_OK);
    ExpectPairInvariants(*document, {m_sources});
    // The saved document still holds both sides of every pair, in the order source then
    // translation.
    EXPECT_EQ(ParagraphTexts(*document),
              (Paragraphs{u"First line.", u"T1", u"Second line.", u"T2"}));
}

TEST_F(CTranslationTest, ExportingAnUntranslatedDocumentOnlyWarns) {
    const auto document = Open({u"Nothing translated."});
    bool asked = false;
    m_host.Application().SetFileChooser([&](word::MsoFileDialogType, const std::u16string&) {
        asked = true;
        return std::optional<std::u16string>();
    });
    m_host.Press(u"butExportAll");
    // The file chooser is never opened; a single message box tells the user to translate first.
    EXPECT_FALSE(asked);
    const auto boxes = ui::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Please make a translation and then export it. ");
}

}  // namespace
}  // namespace quillora::addintest
