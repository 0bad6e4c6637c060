#include "platform/ui/MessageLoop.h"

#include <algorithm>

#include "platform/ui/Backend.h"
#include "platform/ui/ThreadQueue.h"

namespace quillora::ui {
namespace {

// The loops running on this thread, innermost last; they filter what is dispatched.
thread_local std::vector<CMessageLoop*> t_running;

template <typename T>
bool Erase(std::vector<T*>& list, T* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

}  // namespace

namespace detail {

void DispatchTask(Task& task) {
    if (!t_running.empty() && t_running.back()->PreTranslateMessage({task.window})) {
        return;
    }
    task.run();
}

void RunIdleHandlers() {
    if (!t_running.empty()) {
        t_running.back()->OnIdle();
    }
}

}  // namespace detail

void CMessageLoop::AddMessageFilter(IMessageFilter* filter) {
    std::lock_guard lock(m_mutex);
    m_filters.push_back(filter);
}

bool CMessageLoop::RemoveMessageFilter(IMessageFilter* filter) {
    std::lock_guard lock(m_mutex);
    return Erase(m_filters, filter);
}

void CMessageLoop::AddIdleHandler(IIdleHandler* handler) {
    std::lock_guard lock(m_mutex);
    m_idleHandlers.push_back(handler);
}

bool CMessageLoop::RemoveIdleHandler(IIdleHandler* handler) {
    std::lock_guard lock(m_mutex);
    return Erase(m_idleHandlers, handler);
}

bool CMessageLoop::PreTranslateMessage(const Message& message) {
    std::vector<IMessageFilter*> filters;
    {
        std::lock_guard lock(m_mutex);
        filters = m_filters;
    }
    // The latest filter sees the message first, as with nested windows.
    for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
        if ((*it)->PreTranslateMessage(message)) {
            return true;
        }
    }
    return false;
}

void CMessageLoop::OnIdle() {
    std::vector<IIdleHandler*> handlers;
    {
        std::lock_guard lock(m_mutex);
        handlers = m_idleHandlers;
    }
    for (IIdleHandler* handler : handlers) {
        handler->OnIdle();
    }
}

int CMessageLoop::Run() {
    t_running.push_back(this);
    int exitCode = 0;
    detail::IBackend& backend = detail::Backend();
    if (backend.RunsEventLoopOf(std::this_thread::get_id())) {
        exitCode = backend.RunEventLoop();
    } else {
        detail::CThreadQueue& queue = detail::CurrentQueue();
        for (;;) {
            detail::Task task;
            if (!queue.TryTake(task)) {
                OnIdle();
                std::optional<int> quit;
                queue.Take(task, quit);
                if (quit) {
                    exitCode = *quit;
                    break;
                }
            }
            detail::DispatchTask(task);
        }
    }
    t_running.pop_back();
    return exitCode;
}

void CAppModule::Init() {
    std::lock_guard lock(m_mutex);
    m_mainThread = std::this_thread::get_id();
    m_loops.clear();
}

void CAppModule::Term() {
    std::lock_guard lock(m_mutex);
    m_loops.clear();
}

bool CAppModule::AddMessageLoop(CMessageLoop* loop) {
    std::lock_guard lock(m_mutex);
    return m_loops.emplace(std::this_thread::get_id(), loop).second;
}

bool CAppModule::RemoveMessageLoop() {
    std::lock_guard lock(m_mutex);
    return m_loops.erase(std::this_thread::get_id()) != 0;
}

CMessageLoop* CAppModule::GetMessageLoop(std::thread::id thread) {
    std::lock_guard lock(m_mutex);
    auto found = m_loops.find(thread);
    return found == m_loops.end() ? nullptr : found->second;
}

void PostQuitMessage(int exitCode) {
    detail::CurrentQueue().PostQuit(exitCode);
}

void PostThreadQuitMessage(std::thread::id thread, int exitCode) {
    detail::QueueOf(thread).PostQuit(exitCode);
}

void PumpPendingMessages() {
    detail::IBackend& backend = detail::Backend();
    if (backend.RunsEventLoopOf(std::this_thread::get_id())) {
        backend.Pump();
    }
    detail::CThreadQueue& queue = detail::CurrentQueue();
    detail::Task task;
    while (queue.TryTake(task)) {
        detail::DispatchTask(task);
    }
}

}  // namespace quillora::ui
