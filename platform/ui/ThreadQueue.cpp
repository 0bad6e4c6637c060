#include "platform/ui/ThreadQueue.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/MessageLoop.h"

namespace quillora::ui::detail {

void CThreadQueue::Post(Task task) {
    std::function<void()> waker;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        waker = m_waker;
    }
    m_ready.notify_all();
    if (waker) {
        waker();
    }
}

void CThreadQueue::PostQuit(int exitCode) {
    std::function<void()> waker;
    {
        std::lock_guard lock(m_mutex);
        m_quit = exitCode;
        waker = m_waker;
    }
    m_ready.notify_all();
    if (waker) {
        waker();
    }
}

bool CThreadQueue::TryTake(Task& task) {
    std::lock_guard lock(m_mutex);
    if (m_tasks.empty()) {
        return false;
    }
    task = std::move(m_tasks.front());
    m_tasks.pop_front();
    return true;
}

void CThreadQueue::Take(Task& task, std::optional<int>& quit) {
    std::unique_lock lock(m_mutex);
    m_ready.wait(lock, [this] { return !m_tasks.empty() || m_quit.has_value(); });
    if (!m_tasks.empty()) {
        task = std::move(m_tasks.front());
        m_tasks.pop_front();
        return;
    }
    quit = m_quit;
    m_quit.reset();
}

std::optional<int> CThreadQueue::TryTakeQuit() {
    std::lock_guard lock(m_mutex);
    std::optional<int> quit;
    if (m_tasks.empty()) {
        quit.swap(m_quit);
    }
    return quit;
}

void CThreadQueue::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(m_mutex);
    m_waker = std::move(waker);
}

CThreadQueue& QueueOf(std::thread::id thread) {
    static std::mutex mutex;
    static std::map<std::thread::id, std::unique_ptr<CThreadQueue>> queues;
    std::lock_guard lock(mutex);
    auto& queue = queues[thread];
    if (!queue) {
        queue = std::make_unique<CThreadQueue>();
    }
    return *queue;
}

CThreadQueue& CurrentQueue() {
    thread_local CThreadQueue& queue = QueueOf(std::this_thread::get_id());
    return queue;
}

}  // namespace quillora::ui::detail
