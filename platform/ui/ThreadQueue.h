#pragma once

// Each thread that owns windows has a queue of work for them: events delivered from other
// threads (the wx backend's GUI thread, a test playing the user) and the quit message.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/ui/Types.h"

namespace quillora::ui::detail {

struct Task {
    HWND window = nullptr;
    std::function<void()> run;
};

class CThreadQueue {
public:
    // Queues a task; wakes the owning thread.
    void Post(Task task);
    // Sets the quit message; a loop takes it once the queue is otherwise empty.
    void PostQuit(int exitCode);
    // Takes the next task without waiting; false when none is queued (a quit stays queued).
    bool TryTake(Task& task);
    // Waits for the next task, or for the quit message once no task is left (`quit` then holds
    // its code and the message is taken).
    void Take(Task& task, std::optional<int>& quit);
    // Takes the quit message when no task is left before it.
    std::optional<int> TryTakeQuit();
    // Called after every Post/PostQuit, on the posting thread (wakes a foreign event loop).
    void SetWaker(std::function<void()> waker);

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Task> m_tasks;
    std::optional<int> m_quit;
    std::function<void()> m_waker;
};

// The queue of a thread, made on first use.
CThreadQueue& QueueOf(std::thread::id thread);
CThreadQueue& CurrentQueue();

// Runs a task as the innermost running loop of this thread dispatches it: its message filters
// see it first and may swallow it.
void DispatchTask(Task& task);
// Runs the idle handlers of the innermost running loop of this thread.
void RunIdleHandlers();

}  // namespace quillora::ui::detail
