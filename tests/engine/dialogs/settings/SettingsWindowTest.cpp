// The settings sheet and the Style page as real windows under a (virtual) X display: each opens
// in both languages with its controls and a filled font picker, and a screenshot of each is kept
// in the build folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/dialogs/settings/FontOptsPage.h"
#include "platform/ui/BackendChoice.h"
#include "platform/ui/Windows.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/ui/wx/WxInspect.h"
#include "platform/win/Locale.h"
#include "quillora/Config.h"
#include "quillora/SettingExports.h"
#include "tests/support/TempDataFolder.h"

using quillora::engine::CFontOptsPage;

namespace quillora::enginetest {
namespace {

namespace fs = std::filesystem;
using ui::kSheetTabId;
using ui::headless::CWindowDriver;

class SettingsWindowTest : public ::testing::TestWithParam<win::LANGID> {
protected:
    void SetUp() override {
        ASSERT_TRUE(ui::ChooseUiBackend(ui::UiBackend::Wx)) << "no display: run under xvfb-run";
        fs::create_directories(QUILLORA_SCREENSHOT_FOLDER);
        win::SetThreadUILanguage(GetParam());
        *CConfig::GetConfig() = CConfig();
    }

    std::string ShotPath(const std::string& name) const {
        return (fs::path(QUILLORA_SCREENSHOT_FOLDER) /
                (name + "." + std::to_string(GetParam()) + ".png"))
            .string();
    }

    // Runs `showModal` on this (the GUI) thread while another thread waits for the sheet, checks
    // its first page with `check`, keeps a picture and cancels it.
    void PlaySheet(const std::function<void()>& showModal, const std::string& shot,
                   const std::function<void(CWindowDriver& page)>& check) {
        std::thread user([&] {
            ui::HWND sheet = nullptr;
            while ((sheet = ui::FindHostMainWindow()) == nullptr) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Give the window time to paint before its picture is taken.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            CWindowDriver driver(sheet);
            CWindowDriver page = driver.Page(kSheetTabId, 0);
            check(page);
            EXPECT_EQ(ui::wxgui::NativeControls(page.Handle()).size(), page.ControlIds().size());
            EXPECT_TRUE(ui::wxgui::SaveScreenshot(sheet, ShotPath(shot)));
            EXPECT_TRUE(driver.Click(ui::IDCANCEL));
        });
        showModal();
        user.join();
        EXPECT_GT(fs::file_size(ShotPath(shot)), 0u);
    }

private:
    testsupport::CTempDataFolder m_folder;
};

TEST_P(SettingsWindowTest, SettingSheetOpensWithTheLanguageRadios) {
    PlaySheet([] { Trans_ShowSettingDlg(); }, "settings-sheet",
              [](CWindowDriver& page) {
                  EXPECT_EQ(page.Text(1022), u"English");
                  EXPECT_EQ(page.Text(1023), u"中文");
              });
}

TEST_P(SettingsWindowTest, StylePageOpensWithItsListsAndInstalledFonts) {
    CFontOptsPage page;
    ui::CPropertySheet sheet(u"Style");
    sheet.AddPage(page);
    PlaySheet([&] { sheet.DoModal(); }, "style-page",
              [](CWindowDriver& pageUser) {
                  EXPECT_FALSE(pageUser.Items(1025).empty());
                  EXPECT_EQ(pageUser.Items(1026).size(), 6u);
                  EXPECT_EQ(pageUser.Items(1027).size(), 7u);
                  EXPECT_FALSE(pageUser.IsControlEnabled(1025));
              });
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SettingsWindowTest,
                         testing::Values(win::kLangEnglishUS, win::kLangChinesePRC));

}  // namespace
}  // namespace quillora::enginetest
