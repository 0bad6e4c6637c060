// quillora-word running the add-in's translation commands on a document pandoc made: the output
// reopened and held to the pair invariants.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/text/Convert.h"
#include "tests/addin/PairInvariants.h"
#include "tests/tools/QuilloraWordFixture.h"
#include "wordmodel/ModelDocument.h"

namespace quillora::toolstest {
namespace {

using testsupport::JsonReply;

// These three sources go into markdown and become Report.docx through pandoc. The pair checks
// compare the output against them.
const std::vector<std::u16string> kSources = {u"Alpha sentence one.", u"Beta sentence two.",
                                              u"Gamma sentence three."};

class QuilloraWordTranslationTest : public QuilloraWordTest {
protected:
    // Detection answers en and the en-zh path answers the same text for every request, so every
    // translation reads alike.
    void SetUp() override {
        QuilloraWordTest::SetUp();
        s_service->Answer("/lang-api/v1/lang", JsonReply(200, R"({"predicted":"en"})"));
        s_service->Answer("/mt-api/v1/common/en-zh/translate",
                          JsonReply(200, R"({"translation":[{"translated":[{"text":"译文"}]}]})"));
        // The blank line after each source makes it a separate paragraph in pandoc's markdown.
        const fs::path markdown = m_folder.Path() / "source.md";
        std::ofstream text(markdown);
        for (const std::u16string& source : kSources) {
            text << text::Utf16ToUtf8(source) << "\n\n";
        }
        // The file is closed before pandoc runs so that its content is flushed.
        text.close();
        ASSERT_EQ(RunProgram("/usr/bin/pandoc", {markdown.string(), "-o", Input().string()}).status,
                  0);
    }

    // The document lives in the per-test m_folder, so SetUp builds it afresh for every test.
    fs::path Input() const { return m_folder.Path() / "Report.docx"; }

    // The steps after signing in and choosing English to Chinese.
    ProgramResult Translate(const std::vector<std::string>& steps) {
        // Every run signs in and chooses en to zh in the common domain before the given steps.
        std::vector<std::string> arguments{Input().string(), "login=alice", "source=en",
                                           "target=zh", "domain=common"};
        arguments.insert(arguments.end(), steps.begin(), steps.end());
        return Word(arguments);
    }

    static com::ComPtr<wordmodel::CModelDocument> Reopen(const fs::path& file) {
        std::string problem;
        auto document =
            wordmodel::CModelDocument::OpenFile(text::Utf8ToUtf16(file.string()), &problem);
        EXPECT_TRUE(document) << problem;
        return document;
    }
};

// Whole-document translation queues answer=ok for its dialog and ends with 3 sources plus 3
// translations, 6 paragraphs. Translating paragraph 2 alone adds one translation, giving 4.
TEST_F(QuilloraWordTranslationTest, WholeDocumentAndSelectionTranslationsKeepThePairInvariants) {
    const struct {
        const char* name;
        std::vector<std::string> steps;
        std::size_t paragraphs;  // after the run
    } cases[] = {
        {"whole document", {"answer=ok", "press=butTranslateAll"}, 6},
        {"selection", {"select=2", "press=butTranslateSel"}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path output = m_folder.Path() / "out.docx";
        std::vector<std::string> steps = c.steps;
        steps.push_back("save=" + output.string());
        const ProgramResult run = Translate(steps);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto document = Reopen(output);
        ASSERT_TRUE(document);
        addintest::ExpectPairInvariants(*document, {kSources});
        EXPECT_EQ(addintest::ParagraphTexts(*document).size(), c.paragraphs);
    }
}

// Display modes switch in order. The saveas= file then answers the export's file dialog, which
// proposes the input's name with _zh, and the export holds only the three translations.
TEST_F(QuilloraWordTranslationTest, DisplayModesAndExportsRunFromTheCommandLine) {
    const fs::path exported = m_folder.Path() / "Report_zh.docx";
    const ProgramResult run = Translate(
        {"answer=ok", "press=butTranslateAll", "press=butShowSource", "press=butShowResult",
         "press=butShowAll", "saveas=" + exported.string(), "press=butExportResult"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "file dialog proposing \"Report_zh.docx\": chose")) << run.err;
    const auto document = Reopen(exported);
    ASSERT_TRUE(document);
    EXPECT_EQ(addintest::ParagraphTexts(*document),
              (std::vector<std::u16string>{u"译文", u"译文", u"译文"}));
}

// The bilingual export proposes the name with _en-zh and alternates each source with its
// translation.
TEST_F(QuilloraWordTranslationTest, BilingualExportKeepsEverySourceWithItsTranslation) {
    const fs::path exported = m_folder.Path() / "Report_en-zh.docx";
    const ProgramResult run = Translate({"answer=ok", "press=butTranslateAll",
                                         "saveas=" + exported.string(), "press=butExportAll"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "file dialog proposing \"Report_en-zh.docx\": chose")) << run.err;
    const auto document = Reopen(exported);
    ASSERT_TRUE(document);
    EXPECT_EQ(addintest::ParagraphTexts(*document),
              (std::vector<std::u16string>{kSources[0], u"译文", kSources[1], u"译文", kSources[2],
                                           u"译文"}));
}

}  // namespace
}  // namespace quillora::toolstest
