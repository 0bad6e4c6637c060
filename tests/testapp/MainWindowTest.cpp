// The test program's window as a real window under a (virtual) X display: every control of its
// template has a widget, the lists are filled, and a screenshot is kept in the build folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "generated/TestappResourceIds.h"
#include "platform/ui/BackendChoice.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Template.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/ui/wx/WxInspect.h"
#include "platform/win/Locale.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"
#include "testapp/MainDlg.h"
#include "tests/support/TempDataFolder.h"

namespace quillora::testapp {
namespace {

namespace fs = std::filesystem;

TEST(MainWindowTest, OpensAsARealWindowWithEveryControlAndTheMenu) {
    ASSERT_TRUE(ui::ChooseUiBackend(ui::UiBackend::Wx)) << "another window backend is in use";
    testsupport::CTempDataFolder dataFolder;
    for (win::LANGID language : {win::kLangEnglishUS, win::kLangChinesePRC}) {
        SCOPED_TRACE(language);
        win::SetThreadUILanguage(language);
        CConfig::GetConfig()->GetGeneralConfig()->SetLanguage(language);
        CMainDlg window;
        ASSERT_TRUE(window.Create());
        window.ShowWindow(ui::ShowCommand::Show);
        for (int i = 0; i < 20; ++i) {
            ui::PumpPendingMessages();
        }

        const auto layout =
            ui::LoadDialogTemplate(win::ModuleResources(), testapp_ids::main_dialog::kTemplate);
        ASSERT_TRUE(layout.has_value());
        std::set<int> widgets;
        for (const auto& widget : ui::wxgui::NativeControls(window.GetHwnd())) {
            if (widget.shown && widget.width > 0 && widget.height > 0) {
                widgets.insert(widget.id);
            }
        }
        for (const auto& control : layout->controls) {
            if (control.id != ui::kStaticId) {
                EXPECT_EQ(widgets.count(control.id), 1u) << "control " << control.id;
            }
        }
        ui::headless::CWindowDriver user(window.GetHwnd());
        EXPECT_FALSE(user.Items(testapp_ids::main_dialog::kSourceLanguageList).empty());
        ASSERT_TRUE(user.Menu().has_value());
        EXPECT_EQ(user.Menu()->id, testapp_ids::main_menu::kTemplate);

        fs::create_directories(QUILLORA_SCREENSHOT_FOLDER);
        const fs::path shot = fs::path(QUILLORA_SCREENSHOT_FOLDER) /
                              ("quilloraTest." + std::to_string(language) + ".png");
        EXPECT_TRUE(ui::wxgui::SaveScreenshot(window.GetHwnd(), shot.string()));

        ASSERT_TRUE(user.Click(ui::IDCANCEL));
        EXPECT_FALSE(window.IsWindow());
        ui::CMessageLoop loop;
        EXPECT_EQ(loop.Run(), ui::IDCANCEL) << "closing ends the program's loop";
    }
}

}  // namespace
}  // namespace quillora::testapp
