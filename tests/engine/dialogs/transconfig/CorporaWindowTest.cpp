// The corpus dialogs as real windows under a (virtual) X display: the panes sit in the tabs with
// their grids filled, and a screenshot of each window is kept in the build folder.

#include <filesystem>
#include <string>

#include "engine/dialogs/transconfig/CorporaDataDlg.h"
#include "engine/dialogs/transconfig/CorporaDlg.h"
#include "generated/EngineResourceIds.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/wx/WxInspect.h"
#include "tests/engine/dialogs/transconfig/CorporaDialogFixture.h"

using quillora::engine::CCorporaDataDlg;
using quillora::engine::CCorporaDlg;
using quillora::engine::CTermLibDlg;
using quillora::ui::ShowCommand;
using quillora::ui::headless::CWindowDriver;

namespace quillora::testsupport {
namespace {

namespace fs = std::filesystem;

class CorporaWindowTest : public CorporaDialogTest {
protected:
    ui::UiBackend Backend() const override { return ui::UiBackend::Wx; }

    static void Paint() {
        for (int i = 0; i < 20; ++i) {
            ui::PumpPendingMessages();
        }
    }

    static void Screenshot(ui::HWND window, const std::string& name) {
        fs::create_directories(QUILLORA_SCREENSHOT_FOLDER);
        const fs::path shot = fs::path(QUILLORA_SCREENSHOT_FOLDER) / (name + ".png");
        EXPECT_TRUE(ui::wxgui::SaveScreenshot(window, shot.string())) << name;
    }

    // The widget of control `id` in a window.
    static ui::wxgui::NativeControl Widget(ui::HWND window, int id) {
        for (const auto& widget : ui::wxgui::NativeControls(window)) {
            if (widget.id == id) {
                return widget;
            }
        }
        ADD_FAILURE() << "no widget " << id;
        return {};
    }
};

TEST_F(CorporaWindowTest, CorpusPanesShowTheirGridsInsideTheTabs) {
    for (win::LANGID language : {win::kLangEnglishUS, win::kLangChinesePRC}) {
        SCOPED_TRACE(language);
        win::SetThreadUILanguage(language);
        const std::string suffix = "." + std::to_string(language);
        CCorporaDlg dialog;
        ASSERT_TRUE(dialog.Create());
        dialog.ShowWindow(ShowCommand::Show);
        Paint();
        const ui::HWND terms = dialog.TabGetPage(engine_ids::corpora::kTabs, 0);
        const ui::HWND memories = dialog.TabGetPage(engine_ids::corpora::kTabs, 1);
        EXPECT_EQ(CWindowDriver(terms).RowCount(engine_ids::term_lib::kGrid), 5);
        EXPECT_TRUE(Widget(terms, engine_ids::term_lib::kGrid).shown);
        EXPECT_FALSE(Widget(terms, engine_ids::term_lib::kMatchHint).shown);
        Screenshot(dialog.GetHwnd(), "corpora-terms" + suffix);

        dialog.TabSetCurSel(engine_ids::corpora::kTabs, 1);
        Paint();
        EXPECT_EQ(CWindowDriver(memories).RowCount(engine_ids::term_lib::kGrid), 2);
        EXPECT_TRUE(Widget(memories, engine_ids::term_lib::kMatchHint).shown);
        EXPECT_GT(Widget(memories, engine_ids::term_lib::kGrid).width, 0);
        Screenshot(dialog.GetHwnd(), "corpora-memories" + suffix);
        dialog.DestroyWindow();
    }
}

TEST_F(CorporaWindowTest, AddTermDialogShowsTheLibrariesAndTheirLanguages) {
    for (win::LANGID language : {win::kLangEnglishUS, win::kLangChinesePRC}) {
        SCOPED_TRACE(language);
        win::SetThreadUILanguage(language);
        CCorporaDataDlg dialog(u"term");
        ASSERT_TRUE(dialog.Create());
        dialog.ShowWindow(ShowCommand::Show);
        Paint();
        EXPECT_EQ(dialog.ComboGetCount(engine_ids::corpora_data::kLibraryCombo), 2);
        EXPECT_EQ(Widget(dialog.GetHwnd(), engine_ids::corpora_data::kLanguagePair).label,
                  u"English>>Simplified Chinese");
        Screenshot(dialog.GetHwnd(), "add-term." + std::to_string(language));
        dialog.DestroyWindow();
    }
}

}  // namespace
}  // namespace quillora::testsupport
