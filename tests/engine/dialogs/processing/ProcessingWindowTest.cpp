#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "engine/dialogs/processing/UiModule.h"
#include "generated/EngineResourceIds.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Windows.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/win/Locale.h"
#include "platform/win/Resources.h"
#include "quillora/DialogExports.h"

using quillora::engine::EngineUiModule;

namespace {

using quillora::ui::HWND;
using quillora::ui::headless::CWindowDriver;

constexpr int kButton = quillora::ui::IDCANCEL;
using namespace quillora::engine_ids::processing;

// Takes the quit message that a closed window left for this thread, as its loop would.
int RunLoopUntilQuit() {
    quillora::ui::CMessageLoop loop;
    return loop.Run();
}

class ProcessingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(quillora::ui::headless::UseHeadlessBackend());
        quillora::ui::headless::ResetRecords();
        quillora::win::SetThreadUILanguage(quillora::win::kLangEnglishUS);
    }
};

TEST_F(ProcessingWindowTest, NullWindowIsIgnoredByEveryExport) {
    EXPECT_EQ(Trans_InitProcessingWindow(nullptr, 10, u"t"), 0);
    EXPECT_EQ(Trans_UpdateProcessingWindow(nullptr, 1, u"t", 1), 0);
    EXPECT_EQ(Trans_UpdateProcessingWindowMsg(nullptr, 1, u"t", u"d", 1), 0);
    Trans_CloseProcessingWindow(nullptr);
    Trans_DeleteProcessingWindow(nullptr);
    EXPECT_EQ(quillora::ui::headless::FindWindow(120), std::nullopt);
}

TEST_F(ProcessingWindowTest, ShowsTotalPositionTextAndButtonState) {
    HWND handle = nullptr;
    CProcessingDlg* dialog = Trans_NewProcessingWindow(&handle);
    ASSERT_NE(dialog, nullptr);
    CWindowDriver window(handle);
    ASSERT_TRUE(window.IsVisible());
    EXPECT_EQ(window.Caption(), u"processing...");
    const auto icon = quillora::win::ModuleResources().Find("ICON", 103);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(window.Icon(), *icon);
    EXPECT_EQ(window.Position(kBar), 1) << "a sliver shows before the first step";
    EXPECT_EQ(quillora::ui::FindHostMainWindow(), handle) << "it has no owner";

    EXPECT_EQ(Trans_InitProcessingWindow(dialog, 10, u"Translating"), 0);
    EXPECT_EQ(window.Range(kBar), std::make_pair(0, 10));
    EXPECT_EQ(window.Text(kCounter), u"10");
    EXPECT_EQ(window.Text(kText), u"Translating");
    EXPECT_EQ(window.Caption(), u"Translating");

    const struct {
        bool withMessage;
        int position;
        int running;
        const char16_t* counter;
        int bar;
        const char16_t* button;
    } steps[] = {
        {false, 3, 1, u"3/10", 3, u"Cancel"},   {false, 12, 1, u"12/10", 10, u"Cancel"},
        {true, 12, 1, u"10/10", 10, u"Cancel"}, {true, 7, 0, u"7/10", 7, u"OK"},
        {false, 10, 0, u"10/10", 10, u"OK"},
    };
    for (const auto& step : steps) {
        const int redraws = window.Redraws();
        if (step.withMessage) {
            EXPECT_EQ(
                Trans_UpdateProcessingWindowMsg(dialog, step.position, u"Step", u"d", step.running),
                0);
        } else {
            EXPECT_EQ(Trans_UpdateProcessingWindow(dialog, step.position, u"Step", step.running),
                      0);
        }
        EXPECT_EQ(window.Text(kCounter), step.counter) << step.position;
        EXPECT_EQ(window.Position(kBar), step.bar) << step.position;
        EXPECT_EQ(window.Text(kButton), step.button) << step.position;
        EXPECT_EQ(window.Text(kText), u"Step");
        EXPECT_EQ(window.Caption(), u"Step");
        EXPECT_GT(window.Redraws(), redraws) << "every step is painted at once";
    }
    EXPECT_FALSE(window.Has(kDetail)) << "the English window has no detail line";

    Trans_DeleteProcessingWindow(dialog);
    EXPECT_FALSE(quillora::ui::IsWindow(handle));
}

TEST_F(ProcessingWindowTest, ChineseWindowTakesTheDetailOnItsHiddenLine) {
    quillora::win::SetThreadUILanguage(quillora::win::kLangChinesePRC);
    HWND handle = nullptr;
    CProcessingDlg* dialog = Trans_NewProcessingWindow(&handle);
    CWindowDriver window(handle);
    EXPECT_EQ(window.Caption(), u"处理中，请稍等...");
    Trans_InitProcessingWindow(dialog, 4, u"翻译");
    Trans_UpdateProcessingWindowMsg(dialog, 2, u"翻译中", u"第二段", 1);
    EXPECT_EQ(window.Text(kDetail), u"第二段");
    EXPECT_FALSE(window.IsControlVisible(kDetail));
    EXPECT_EQ(window.Text(kButton), u"取消");
    Trans_UpdateProcessingWindowMsg(dialog, 3, u"翻译中", nullptr, 0);
    EXPECT_EQ(window.Text(kDetail), u"第二段") << "a null detail leaves the line alone";
    EXPECT_EQ(window.Text(kButton), u"确定");
    Trans_DeleteProcessingWindow(dialog);
}

TEST_F(ProcessingWindowTest, ButtonEnterAndEscCloseTheWindowAndEndItsThreadsLoop) {
    const struct {
        const char* how;
        bool (*press)(CWindowDriver&);
    } presses[] = {
        {"Cancel", [](CWindowDriver& w) { return w.Click(kButton); }},
        {"Enter", [](CWindowDriver& w) { return w.PressEnter(); }},
        {"Esc", [](CWindowDriver& w) { return w.PressEscape(); }},
    };
    for (const auto& press : presses) {
        HWND handle = nullptr;
        CProcessingDlg* dialog = Trans_NewProcessingWindow(&handle);
        Trans_UpdateProcessingWindow(dialog, 1, u"done", 0);
        CWindowDriver window(handle);
        ASSERT_TRUE(press.press(window)) << press.how;
        EXPECT_FALSE(quillora::ui::IsWindow(handle)) << press.how;
        EXPECT_EQ(RunLoopUntilQuit(), 0) << press.how;
        // Updates through the object of a closed window change nothing and do no harm.
        EXPECT_EQ(Trans_UpdateProcessingWindow(dialog, 2, u"late", 1), 0);
        Trans_DeleteProcessingWindow(dialog);
    }
}

TEST_F(ProcessingWindowTest, CloseDestroysTheWindowAndEndsTheCallersLoop) {
    HWND handle = nullptr;
    CProcessingDlg* dialog = Trans_NewProcessingWindow(&handle);
    Trans_CloseProcessingWindow(dialog);
    EXPECT_FALSE(quillora::ui::IsWindow(handle));
    EXPECT_EQ(RunLoopUntilQuit(), 0);
    Trans_DeleteProcessingWindow(dialog);
}

TEST_F(ProcessingWindowTest, WorkerShowsTheWindowUntilTheUserClosesIt) {
    std::atomic<HWND> shown{nullptr};
    std::promise<int> result;
    std::thread worker([&] {
        HWND handle = nullptr;
        const int code = Trans_ShowProcessingWindow(&handle);
        shown = handle;
        EXPECT_FALSE(quillora::ui::IsWindow(handle)) << "the handle is stale on return";
        result.set_value(code);
    });
    const std::thread::id workerId = worker.get_id();
    // The worker registers its loop only after it stored the handle and showed the window.
    quillora::ui::CAppModule& module = EngineUiModule();
    while (module.GetMessageLoop(workerId) == nullptr) {
        std::this_thread::yield();
    }
    const auto found = quillora::ui::headless::FindWindow(120);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(quillora::ui::GetWindowThread(found->Handle()), workerId);
    EXPECT_TRUE(found->IsVisible());

    CWindowDriver window = *found;
    ASSERT_TRUE(window.Click(kButton));
    EXPECT_EQ(result.get_future().get(), 0);
    worker.join();
    EXPECT_EQ(shown.load(), window.Handle());
    EXPECT_EQ(module.GetMessageLoop(workerId), nullptr) << "the loop is unregistered";
    EXPECT_EQ(module.GetMessageLoop(), nullptr);
}

TEST_F(ProcessingWindowTest, JobThreadUpdatesAWindowThatAnotherThreadOwns) {
    std::promise<std::pair<CProcessingDlg*, HWND>> published;
    std::promise<int> loopEnded;
    std::thread owner([&] {
        quillora::win::SetThreadUILanguage(quillora::win::kLangEnglishUS);
        quillora::ui::CMessageLoop loop;
        quillora::ui::CAppModule& module = EngineUiModule();
        EXPECT_TRUE(module.AddMessageLoop(&loop));
        HWND handle = nullptr;
        CProcessingDlg* dialog = Trans_NewProcessingWindow(&handle);
        published.set_value({dialog, handle});
        loopEnded.set_value(loop.Run());
        module.RemoveMessageLoop();
        Trans_DeleteProcessingWindow(dialog);
    });
    auto [dialog, handle] = published.get_future().get();
    std::thread job([dialog] {
        quillora::win::SetThreadUILanguage(quillora::win::kLangEnglishUS);
        Trans_InitProcessingWindow(dialog, 5, u"Job");
        for (int position = 1; position <= 5; ++position) {
            Trans_UpdateProcessingWindow(dialog, position, u"Job", position < 5 ? 1 : 0);
        }
    });
    job.join();
    CWindowDriver window(handle);
    EXPECT_EQ(window.Text(kCounter), u"5/5");
    EXPECT_EQ(window.Text(kButton), u"OK");
    ASSERT_TRUE(window.Click(kButton));
    EXPECT_EQ(loopEnded.get_future().get(), 0);
    owner.join();
    EXPECT_FALSE(quillora::ui::IsWindow(handle));
}

}  // namespace
