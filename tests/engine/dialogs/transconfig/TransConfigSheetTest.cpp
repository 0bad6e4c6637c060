#include <string>
#include <vector>

#include "engine/dialogs/transconfig/TransConfigPage.h"
#include "generated/EngineResourceIds.h"
#include "platform/ui/PropertySheet.h"
#include "quillora/CorporaExports.h"
#include "tests/engine/dialogs/transconfig/CorporaDialogFixture.h"

using quillora::engine::CTransConfigPage;
using quillora::ui::CheckState;
using quillora::ui::headless::CWindowDriver;
using quillora::ui::headless::QueueDialogScript;

namespace quillora::testsupport {
namespace {

constexpr int kTermFirst = engine_ids::trans_config::kTermLibFirstRadio;
constexpr int kMachine = engine_ids::trans_config::kMachineFirstRadio;
constexpr int kSelection = engine_ids::trans_config::kSelectionListCombo;
constexpr int kDocument = engine_ids::trans_config::kDocumentListCombo;

class TransConfigSheetTest : public CorporaDialogTest {};

TEST_F(TransConfigSheetTest, SheetShowsTheTranslationPageThenTheStylePage) {
    QueueDialogScript([&](CWindowDriver& sheet) {
        EXPECT_EQ(sheet.Caption(), u"Translation setting");
        EXPECT_EQ(sheet.Tabs(ui::kSheetTabId),
                  (std::vector<std::u16string>{u"Translation", u"Style"}));
        CWindowDriver page = sheet.Page(ui::kSheetTabId, 0);
        EXPECT_TRUE(page.IsVisible());
        EXPECT_EQ(page.Items(kSelection),
                  (std::vector<std::u16string>{u"Keep Original ", u"Turn to text"}));
        EXPECT_EQ(page.Items(kDocument), page.Items(kSelection));
        sheet.PressEscape();
    });
    Trans_ShowTransConfigDlg();
    ASSERT_EQ(ui::headless::ModalDialogs().size(), 1u);
    EXPECT_EQ(ui::headless::ModalDialogs()[0].owner, nullptr) << "no host window in this test";
}

TEST_F(TransConfigSheetTest, OkStoresTheRadioAndListChoicesInTheStyle) {
    struct Case {
        const char* name;
        win::LANGID language;
        int transType, selType, allType;  // stored before
        int clickRadio;                   // 0: none
        int pickSelection, pickDocument;  // -1: untouched
        bool ok;
        int shownRadio;  // index checked when the page opens
        int expectType, expectSel, expectAll;
    };
    const Case cases[] = {
        {"defaults untouched", win::kLangEnglishUS, 1, 1, 1, 0, -1, -1, true, 1, 1, 1, 1},
        {"term libraries first", win::kLangEnglishUS, 1, 1, 1, kTermFirst, -1, -1, true, 1, 0, 1,
         1},
        {"machine first again", win::kLangEnglishUS, 0, 0, 0, kMachine, -1, -1, true, 0, 1, 0, 0},
        {"keep, then turn to text", win::kLangEnglishUS, 1, 1, 0, 0, 0, 1, true, 1, 1, 0, 1},
        {"cancel keeps everything", win::kLangEnglishUS, 1, 1, 1, kTermFirst, 0, 0, false, 1, 1, 1,
         1},
        {"Chinese: the hidden radio stays chosen", win::kLangChinesePRC, 1, 1, 1, 0, -1, -1, true,
         1, 1, 1, 1},
        {"Chinese: the visible radio", win::kLangChinesePRC, 1, 1, 1, kTermFirst, -1, -1, true, 1,
         0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win::SetThreadUILanguage(c.language);
        CCustomStyle& style = *m_config->GetCustomStyle();
        style.transType = c.transType;
        style.transSelListType = c.selType;
        style.transAllListType = c.allType;
        QueueDialogScript([&](CWindowDriver& sheet) {
            CWindowDriver page = sheet.Page(ui::kSheetTabId, 0);
            EXPECT_EQ(page.IsControlVisible(kMachine), c.language != win::kLangChinesePRC);
            EXPECT_EQ(page.Checked(kTermFirst) == CheckState::Checked, c.shownRadio == 0);
            EXPECT_EQ(page.Checked(kMachine) == CheckState::Checked, c.shownRadio == 1);
            EXPECT_EQ(page.Selection(kSelection), c.selType);
            EXPECT_EQ(page.Selection(kDocument), c.allType);
            if (c.clickRadio != 0) {
                ASSERT_TRUE(page.Click(c.clickRadio));
            }
            if (c.pickSelection >= 0) {
                ASSERT_TRUE(page.Select(kSelection, c.pickSelection));
            }
            if (c.pickDocument >= 0) {
                ASSERT_TRUE(page.Select(kDocument, c.pickDocument));
            }
            c.ok ? sheet.Click(ui::IDOK) : sheet.Click(ui::IDCANCEL);
        });
        Trans_ShowTransConfigDlg();
        EXPECT_EQ(style.transType, c.expectType);
        EXPECT_EQ(style.transSelListType, c.expectSel);
        EXPECT_EQ(style.transAllListType, c.expectAll);
        EXPECT_FALSE(ConfigFileWritten()) << "the page leaves saving to the Style page";
    }
}

TEST_F(TransConfigSheetTest, ConfirmingTheStylePageSavesTheTranslationChoicesToo) {
    QueueDialogScript([&](CWindowDriver& sheet) {
        CWindowDriver page = sheet.Page(ui::kSheetTabId, 0);
        ASSERT_TRUE(page.Click(kTermFirst));
        ASSERT_TRUE(page.Select(kSelection, 0));
        ASSERT_TRUE(sheet.Select(ui::kSheetTabId, 1));
        sheet.Click(ui::IDOK);
    });
    Trans_ShowTransConfigDlg();
    ASSERT_TRUE(ConfigFileWritten());
    CConfig saved;
    EXPECT_EQ(saved.GetCustomStyle()->transType, 0);
    EXPECT_EQ(saved.GetCustomStyle()->transSelListType, 0);
    EXPECT_EQ(saved.GetCustomStyle()->transAllListType, 1);
}

}  // namespace
}  // namespace quillora::testsupport
