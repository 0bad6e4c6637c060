#include <gtest/gtest.h>

#include <thread>

#include "generated/TestappResourceIds.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/win/Locale.h"
#include "quillora/Config.h"
#include "testapp/TestProgram.h"

namespace quillora::testapp {
namespace {

TEST(TestProgramTest, RunsInTheConfiguredLanguageUntilExitAndReturnsItsCode) {
    ASSERT_TRUE(ui::headless::UseHeadlessBackend());
    CConfig::GetConfig()->GetGeneralConfig()->SetLanguage(win::kLangChinesePRC);
    win::SetThreadUILanguage(win::kLangEnglishUS);

    // The user waits for the window, then chooses "退出"; the choice reaches the program's loop.
    std::thread user([] {
        std::optional<ui::headless::CWindowDriver> window;
        while (!(window = ui::headless::FindWindow(testapp_ids::main_dialog::kTemplate)) ||
               !window->IsVisible()) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(window->ChooseMenu(ui::IDCANCEL));
    });
    const int exitCode = RunTestProgram();
    user.join();

    EXPECT_EQ(exitCode, ui::IDCANCEL);
    EXPECT_EQ(win::GetThreadUILanguage(), win::kLangChinesePRC);
    EXPECT_FALSE(ui::headless::FindWindow(testapp_ids::main_dialog::kTemplate).has_value());
    CConfig::GetConfig()->GetGeneralConfig()->SetLanguage(win::kLangEnglishUS);
    win::SetThreadUILanguage(win::kLangEnglishUS);
}

}  // namespace
}  // namespace quillora::testapp
