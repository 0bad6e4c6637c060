// The test program started as a user starts it, in a process of its own: nothing but the program
// loads the server message table, so its error boxes show only what the program loaded itself.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "generated/EngineResourceIds.h"
#include "generated/TestappResourceIds.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "testapp/TestProgram.h"
#include "tests/support/FakeService.h"
#include "tests/support/ServiceFixture.h"

namespace quillora::testapp {
namespace {

namespace login = engine_ids::login;

TEST(ProgramStartTest, FailedSignInFromTheMenuShowsTheServersMessage) {
    ASSERT_TRUE(ui::headless::UseHeadlessBackend());
    testsupport::CFakeService service;
    testsupport::UseProductFileFor(service);
    testsupport::FakeReply refused;
    refused.body = R"({"code":1})";
    service.Answer("/apis/uaa/v2/login", refused);
    ui::headless::QueueDialogScript([](ui::headless::CWindowDriver& dialog) {
        EXPECT_TRUE(dialog.Type(login::kName, u"alice"));
        EXPECT_TRUE(dialog.Type(login::kPassword, u"secret"));
        EXPECT_TRUE(dialog.Click(login::kSignIn));
    });

    std::thread user([] {
        std::optional<ui::headless::CWindowDriver> window;
        while (!(window = ui::headless::FindWindow(testapp_ids::main_dialog::kTemplate)) ||
               !window->IsVisible()) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(window->ChooseMenu(testapp_ids::main_menu::kCommandAccount));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ui::headless::MessageBoxes().empty() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        // The box is shown from inside the sign-in dialog, which keeps the main window disabled
        // until it has closed; the menu answers only once it has.
        bool closed = false;
        while (!(closed = window->ChooseMenu(ui::IDCANCEL)) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(closed);
    });
    RunTestProgram();
    user.join();

    const auto boxes = ui::headless::MessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().text, u"Parsing the return result error ");
}

}  // namespace
}  // namespace quillora::testapp
