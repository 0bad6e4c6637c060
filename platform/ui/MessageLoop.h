#pragma once

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Export.h"
#include "platform/ui/Types.h"

namespace quillora::ui {

// A unit of work a message loop dispatches: an event for one window.
struct Message {
    HWND window = nullptr;
};

// Sees every message of a loop before it is dispatched.
class IMessageFilter {
public:
    virtual ~IMessageFilter() = default;
    // True swallows the message.
    virtual bool PreTranslateMessage(const Message& message) = 0;
};

// Called whenever a loop's queue runs empty.
class IIdleHandler {
public:
    virtual ~IIdleHandler() = default;
    // The result is ignored; kept so handlers can say whether they did anything.
    virtual bool OnIdle() = 0;
};

// The message loop of one thread: dispatches that thread's window events until its quit message.
class QPLATFORM_API CMessageLoop {
public:
    // Adds a filter; it must outlive its registration.
    void AddMessageFilter(IMessageFilter* filter);
    // Removes a filter; false when it was not registered.
    bool RemoveMessageFilter(IMessageFilter* filter);
    // Adds an idle handler; it must outlive its registration.
    void AddIdleHandler(IIdleHandler* handler);
    // Removes an idle handler; false when it was not registered.
    bool RemoveIdleHandler(IIdleHandler* handler);

    // Runs on the calling thread until PostQuitMessage on it; returns the quit code.
    int Run();

    // Offers a message to the filters; true when one swallowed it.
    bool PreTranslateMessage(const Message& message);
    // Calls every idle handler once.
    void OnIdle();

private:
    std::mutex m_mutex;
    std::vector<IMessageFilter*> m_filters;
    std::vector<IIdleHandler*> m_idleHandlers;
};

// A UI module: the thread it was initialised on and its message loops, one per thread id.
class QPLATFORM_API CAppModule {
public:
    // Records the calling thread as the main thread and empties the registry.
    void Init();
    // Empties the registry.
    void Term();
    std::thread::id MainThreadId() const { return m_mainThread; }

    // Registers a loop for the calling thread; false when that thread already has one.
    bool AddMessageLoop(CMessageLoop* loop);
    // Unregisters the calling thread's loop; false when it had none.
    bool RemoveMessageLoop();
    // The loop registered for a thread (default: the calling one), or null.
    CMessageLoop* GetMessageLoop(std::thread::id thread = std::this_thread::get_id());

private:
    std::thread::id m_mainThread;
    std::mutex m_mutex;
    std::map<std::thread::id, CMessageLoop*> m_loops;
};

// Posts the quit message with an exit code to the calling thread.
QPLATFORM_API void PostQuitMessage(int exitCode);
// Posts the quit message to another thread (a window's thread).
QPLATFORM_API void PostThreadQuitMessage(std::thread::id thread, int exitCode);
// Dispatches every event already waiting for the calling thread, without waiting for more.
QPLATFORM_API void PumpPendingMessages();

}  // namespace quillora::ui
