#include <atomic>
#include <future>
#include <thread>

#include "HeadlessEnvironment.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Windows.h"

namespace quillora::ui {
namespace {

// A modeless window whose button closes it and ends its thread's loop.
class CClosingDialog : public CDialog {
public:
    CClosingDialog() : CDialog(win::ModuleResources(), 900) {}
    std::thread::id handledOn;

protected:
    void OnCommand(int id, CommandCode) override {
        if (id == IDCANCEL) {
            handledOn = std::this_thread::get_id();
            DestroyWindow();
            PostQuitMessage(7);
        }
    }
};

class CountingIdle : public IIdleHandler {
public:
    std::atomic<int> calls{0};
    bool OnIdle() override {
        ++calls;
        return false;
    }
};

class SwallowAll : public IMessageFilter {
public:
    int seen = 0;
    bool PreTranslateMessage(const Message&) override {
        ++seen;
        return true;
    }
};

class MessageLoopTest : public HeadlessTest {};

TEST_F(MessageLoopTest, WindowEventsRunOnTheWindowsOwnThreadUntilItQuits) {
    CAppModule module;
    module.Init();
    std::promise<HWND> created;
    CClosingDialog dialog;
    CountingIdle idle;
    int exitCode = -1;
    std::thread worker([&] {
        CMessageLoop loop;
        loop.AddIdleHandler(&idle);
        EXPECT_TRUE(module.AddMessageLoop(&loop));
        EXPECT_FALSE(module.AddMessageLoop(&loop));
        dialog.Create();
        dialog.ShowWindow(ShowCommand::Show);
        created.set_value(dialog.GetHwnd());
        exitCode = loop.Run();
        EXPECT_TRUE(module.RemoveMessageLoop());
    });
    HWND window = created.get_future().get();
    const std::thread::id workerId = worker.get_id();
    EXPECT_EQ(module.GetMessageLoop(), nullptr) << "the test thread registered none";
    EXPECT_EQ(GetWindowThread(window), workerId);
    // Esc from this thread is queued for the worker's loop.
    EXPECT_TRUE(headless::CWindowDriver(window).PressEscape());
    worker.join();
    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(dialog.handledOn, workerId);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_GE(idle.calls.load(), 1);
    module.Term();
}

TEST_F(MessageLoopTest, FiltersSeeWhatALoopDispatchesAndPumpingTakesTheRest) {
    CClosingDialog dialog;
    std::promise<HWND> created;
    std::promise<void> firstEsc;
    std::promise<void> secondEsc;
    std::promise<void> filtered;
    std::thread owner([&] {
        dialog.Create();
        dialog.ShowWindow(ShowCommand::Show);
        created.set_value(dialog.GetHwnd());
        firstEsc.get_future().wait();
        CMessageLoop loop;
        SwallowAll filter;
        loop.AddMessageFilter(&filter);
        PostQuitMessage(5);
        EXPECT_EQ(loop.Run(), 5) << "the quit message waits until the queue is empty";
        EXPECT_EQ(filter.seen, 1);
        EXPECT_TRUE(dialog.IsWindow()) << "the filter swallowed Esc";
        EXPECT_TRUE(loop.RemoveMessageFilter(&filter));
        EXPECT_FALSE(loop.RemoveMessageFilter(&filter));
        filtered.set_value();
        secondEsc.get_future().wait();
        PumpPendingMessages();
        EXPECT_FALSE(dialog.IsWindow());
        EXPECT_EQ(loop.Run(), 7) << "pumping leaves the quit message for the loop";
    });
    headless::CWindowDriver user(created.get_future().get());
    user.PressEscape();
    firstEsc.set_value();
    filtered.get_future().wait();
    user.PressEscape();
    secondEsc.set_value();
    owner.join();
}

}  // namespace
}  // namespace quillora::ui
