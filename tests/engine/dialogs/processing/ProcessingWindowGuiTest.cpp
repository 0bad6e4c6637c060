// The processing window as a real window: a worker thread owns it, a job thread feeds it and the
// user closes it, while the main thread runs the GUI. A screenshot stays in the build folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "generated/EngineResourceIds.h"
#include "platform/ui/BackendChoice.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Windows.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/ui/wx/WxInspect.h"
#include "platform/win/Locale.h"
#include "quillora/DialogExports.h"

namespace {

using quillora::ui::HWND;

constexpr int kButton = quillora::ui::IDCANCEL;
using namespace quillora::engine_ids::processing;

std::u16string NativeLabel(HWND window, int id) {
    for (const auto& widget : quillora::ui::wxgui::NativeControls(window)) {
        if (widget.id == id) {
            return widget.label;
        }
    }
    return u"<missing>";
}

TEST(ProcessingWindowGuiTest, JobThreadFeedsTheWindowOfAWorkerThreadUntilTheUserClosesIt) {
    ASSERT_TRUE(quillora::ui::ChooseUiBackend(quillora::ui::UiBackend::Wx))
        << "no display: run under xvfb-run";
    const auto gui = std::this_thread::get_id();
    std::promise<std::pair<CProcessingDlg*, HWND>> published;
    std::thread worker([&] {
        quillora::win::SetThreadUILanguage(quillora::win::kLangEnglishUS);
        quillora::ui::CMessageLoop loop;
        HWND window = nullptr;
        CProcessingDlg* dialog = Trans_NewProcessingWindow(&window);
        published.set_value({dialog, window});
        EXPECT_EQ(loop.Run(), 0);
        Trans_DeleteProcessingWindow(dialog);
        quillora::ui::PostThreadQuitMessage(gui, 0);
    });
    std::thread job([&] {
        quillora::win::SetThreadUILanguage(quillora::win::kLangEnglishUS);
        auto [dialog, window] = published.get_future().get();
        ASSERT_TRUE(quillora::ui::IsWindowVisible(window));
        Trans_InitProcessingWindow(dialog, 10, u"Translating");
        Trans_UpdateProcessingWindow(dialog, 12, u"Translating", 1);
        EXPECT_EQ(NativeLabel(window, kCounter), u"12/10") << "the widget follows at once";
        EXPECT_EQ(NativeLabel(window, kButton), u"Cancel");
        Trans_UpdateProcessingWindowMsg(dialog, 12, u"Done", nullptr, 0);
        EXPECT_EQ(NativeLabel(window, kCounter), u"10/10");
        EXPECT_EQ(NativeLabel(window, kButton), u"OK");
        const std::filesystem::path shot =
            std::filesystem::path(QUILLORA_SCREENSHOT_FOLDER) / "processing-window.png";
        std::filesystem::create_directories(shot.parent_path());
        EXPECT_TRUE(quillora::ui::wxgui::SaveScreenshot(window, shot.string()));
        EXPECT_TRUE(quillora::ui::headless::CWindowDriver(window).Click(kButton));
    });
    quillora::ui::CMessageLoop loop;
    EXPECT_EQ(loop.Run(), 0);
    job.join();
    worker.join();
}

}  // namespace
