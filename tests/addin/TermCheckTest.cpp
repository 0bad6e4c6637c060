// The term check and the corpus commands through the ribbon: the sign-in warning, the
// confirmation, which corpora take part, how entries match, and "Add term"'s blank rule.

#include <gtest/gtest.h>

#include "platform/text/Convert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "tests/addin/AddInFixture.h"
#include "tests/addin/CheckShading.h"

namespace quillora::addintest {
namespace {

using testsupport::JsonReply;
using Runs = std::vector<std::u16string>;

// The shading checks compare against this colour until a new colour is chosen and a check runs
// again.
constexpr std::int32_t kTermColor = 0xA26480;  // the default term colour

// 7 (499 entries) and 3 (a translation memory) are enabled, 12 is enabled but has 500 entries,
// 9 is not enabled.
constexpr char kListing[] = R"([
    {"id":7,"name":"Cells","lasType":1,"srcLang":"en","tgtLang":"zh","numItems":499},
    {"id":3,"name":"Memory","lasType":0,"srcLang":"en","tgtLang":"zh","numItems":2},
    {"id":12,"name":"Big","lasType":1,"srcLang":"en","tgtLang":"zh","numItems":500},
    {"id":9,"name":"Off","lasType":1,"srcLang":"en","tgtLang":"zh","numItems":1}
])";

// Sets only the id and status. In the local list, status 1 marks a corpus as enabled and 0 as not.
_Corpora Enabled(int id, int status) {
    _Corpora corpus;
    corpus.id = id;
    corpus.status = status;
    return corpus;
}

// Swaps the configured corpus library for a fixed local list and serves the listing and each
// corpus's text export. TearDown restores the saved copy, so the configuration outlives no test.
class TermCheckTest : public CAddInTest {
protected:
    void SetUp() override {
        CAddInTest::SetUp();
        m_saved = *Corpora();
        // The statuses follow the listing comment: only 9 is off.
        Corpora()->localList = {Enabled(7, 1), Enabled(3, 1), Enabled(12, 1), Enabled(9, 0)};
        Service().Answer("/v1/usrs/t/las", JsonReply(200, kListing));
        // Exports alternate source and target lines, so "cell" maps to 细胞 and "x*" maps to x.
        Service().Answer("/v1/las/7/exports/txt", JsonReply(200, "cell\n细胞\nx*\nx\n"));
        // Entries with ?, ^p and [ must match literally. That is why "a?c" is shaded below but
        // "abc" is not.
        Service().Answer("/v1/las/3/exports/txt",
                         JsonReply(200, "the red fox\n红狐狸\n^p\n插入\na?c\n问\n[z\n括\n"));
        // Corpus 12's 500 entries exclude it and corpus 9 is off, so "alpha" and "beta" stay
        // unshaded.
        Service().Answer("/v1/las/12/exports/txt", JsonReply(200, "alpha\nα\n"));
        Service().Answer("/v1/las/9/exports/txt", JsonReply(200, "beta\nβ\n"));
    }
    void TearDown() override {
        *Corpora() = m_saved;
        CAddInTest::TearDown();
    }
    // Static, so SetUp and TearDown reach the same library through the config.
    static CCorporaLib* Corpora() { return CConfig::GetConfig()->GetCorporaLib(); }

    CCorporaLib m_saved;
};

TEST_F(TermCheckTest, SignedOutTheCorpusCommandsOnlyWarn) {
    OpenDocument(u"any.docx", {u"cell"});
    // Clears requests made while opening the document, so the last check sees only what the
    // commands send.
    Service().ClearRequests();
    const struct {
        const char16_t* callback;
        const char16_t* control;
    } commands[] = {
        {u"RibbonTermProffreadClick", u"butTermCheck"},
        {u"RibbonAddTermClick", u"buttermAdd"},
        {u"RibbonShowCorporalClick", u"butTermLib"},
    };
    for (const auto& command : commands) {
        ui::headless::ResetRecords();
        // The ribbon greys these out while signed out; a call that arrives anyway only warns.
        const auto control = m_host.Control(command.control);
        com::VARIANT argument{};
        argument.vt = com::VT_DISPATCH;
        argument.pdispVal = control.Get();
        EXPECT_EQ(m_host.Invoke(command.callback, {argument}), com::S_OK);
        const auto boxes = ui::headless::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, u"Please log in first. ");
        EXPECT_EQ(boxes[0].caption, u"OK");
        EXPECT_EQ(boxes[0].style, ui::MB_OKCANCEL | ui::MB_ICONWARNING);
        EXPECT_EQ(boxes[0].owner, ui::FindHostMainWindow());
        EXPECT_TRUE(ui::headless::ModalDialogs().empty());
    }
    EXPECT_TRUE(Service().Requests().empty());
}

// Matching ignores case and spans words, and it takes only whole words: "cellular" stays unshaded
// while Cell, CELL and "The Red Fox" are shaded. Fullwidth ｃｅｌｌ in the second paragraph is shaded
// too, and the selection is left at {3, 3}.
TEST_F(TermCheckTest, TermCheckShadesEntriesOfEnabledCorporaBelowFiveHundred) {
    SignIn(u"alice");
    Restart(win::kLangEnglishUS);
    auto document = OpenDocument(
        u"terms.docx",
        {u"Cell, cellular CELL; alpha beta. The Red Fox and abc a?c x* ^p [z.", u"ｃｅｌｌ"});
    document->SetSelection({3, 3});
    Service().ClearRequests();

    // Cancelling the confirmation must leave the document unshaded and send no request.
    ui::headless::QueueMessageBoxAnswer(ui::IDCANCEL);
    m_host.Press(u"butTermCheck");
    const auto boxes = ui::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"It takes a long time to check. Are you sure you want to check? ");
    EXPECT_EQ(boxes[0].caption, u"Please confirm ");
    EXPECT_EQ(boxes[0].style, ui::MB_OKCANCEL | ui::MB_ICONQUESTION);
    EXPECT_TRUE(Service().Requests().empty()) << "cancelled: nothing fetched";
    EXPECT_EQ(ShadedText(*document), u"");

    const Runs shaded = {u"Cell", u"cell", u"CELL", u"The Red Fox", u"a?c",
                         u"x*",   u"^p",   u"[z",   u"ｃｅｌｌ"};
    ui::headless::QueueMessageBoxAnswer(ui::IDOK);
    m_host.Press(u"butTermCheck");
    EXPECT_EQ(ShadedRuns(*document, kTermColor), shaded);
    EXPECT_EQ(document->SelectionSpan(), (wordmodel::Span{3, 3}));

    // A new colour is only stored; the next check shades again, in it.
    m_host.Choose(u"galTermCheckColors", 30);
    // Choosing the colour leaves the old shading in kTermColor in place.
    EXPECT_EQ(ShadedRuns(*document, kTermColor), shaded);
    ui::headless::QueueMessageBoxAnswer(ui::IDOK);
    m_host.Press(u"butTermCheck");
    // 0xBFBFBF is item 30's colour, applied once the check runs again.
    EXPECT_EQ(ShadedRuns(*document, 0xBFBFBF), shaded);
}

// Neither the gallery nor the colour dialog shows a confirmation box, so no check runs. In English
// the gallery invalidates the toggle button, while the dialog invalidates the gallery. The Chinese
// ribbon has no toggle, so its gallery invalidates itself.
TEST_F(TermCheckTest, TermColourEntryPointsStoreTheColourWithoutCheckingAgain) {
    const struct {
        win::LANGID language;
        const char16_t* control;
        int index;  // of the gallery, or -1 for the colour dialog
        std::int32_t color;
        std::u16string invalidated;
    } cases[] = {
        {win::kLangEnglishUS, u"galTermCheckColors", 2, 0xE1ECEE, u"butShowTermCheckColors"},
        {win::kLangEnglishUS, u"butTermCheckColorMore", -1, 0x010203, u"galTermCheckColors"},
        {win::kLangChinesePRC, u"galTermCheckColors", 4, 0xBD814F, u"galTermCheckColors"},
    };
    for (const auto& c : cases) {
        Restart(c.language);
        OpenDocument(u"colour.docx", {u"cell"});
        m_host.ClearInvalidations();
        ui::headless::ResetRecords();
        // A negative index means the colour dialog is used, with its answer queued before the
        // press.
        if (c.index < 0) {
            ui::headless::QueueColorAnswer(static_cast<ui::COLORREF>(c.color));
            m_host.Press(c.control);
        } else {
            m_host.Choose(c.control, c.index);
        }
        EXPECT_EQ(CConfig::GetConfig()->GetCustomStyle()->termColor, c.color);
        EXPECT_EQ(m_host.Invalidations(), std::vector<std::u16string>{c.invalidated});
        EXPECT_TRUE(ui::headless::MessageBoxes().empty()) << "no check runs";
    }
}

// The expected outcome of each case is given here rather than derived. For example, "@" opens the
// dialog, while "  12, 3.5;", "s{|" and an empty selection do not.
TEST_F(TermCheckTest, AddTermOpensTheDialogForASelectionThatIsNotBlank) {
    SignIn(u"alice");
    Restart(win::kLangEnglishUS);
    const struct {
        std::u16string text;
        bool opens;
    } cases[] = {
        {u"  12, 3.5;", false}, {u"s{|", false}, {u"\u0001 ?", false}, {u"@", true},
        {u"cell", true},        {u"细胞", true}, {u"1 A", true},       {u"", false},
    };
    for (const auto& c : cases) {
        auto document = OpenDocument(u"add.docx", {u"<" + c.text + u">"});
        // The span starts after "<" and has the text's length in UTF-16 units, so "cell" selects
        // {1, 5} and the empty case selects {1, 1}.
        document->SetSelection({1, 1 + static_cast<std::int32_t>(c.text.size())});
        ui::headless::ResetRecords();
        m_host.Press(u"buttermAdd");
        EXPECT_EQ(ui::headless::ModalDialogs().size(), c.opens ? 1u : 0u)
            << text::Utf16ToUtf8(c.text);
    }
}

}  // namespace
}  // namespace quillora::addintest
