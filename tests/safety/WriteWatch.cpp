/*
 * Wraps a non-blocking inotify descriptor that watches one folder for IN_MODIFY. Forget drains
 * queued events. AwaitWrite polls for the next event and drains again, so each success reports a
 * write that came after the previous drain.
 */
#include "tests/safety/WriteWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <stdexcept>

namespace quillora::safetytest {

CWriteWatch::CWriteWatch(const std::filesystem::path& folder)
    : m_notify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (m_notify < 0 || ::inotify_add_watch(m_notify, folder.c_str(), IN_MODIFY) < 0) {
        throw std::runtime_error("cannot watch " + folder.string());
    }
}

CWriteWatch::~CWriteWatch() {
    ::close(m_notify);
}

void CWriteWatch::Forget() {
    alignas(inotify_event) char events[4096];
    // The descriptor is non-blocking, so read fails once the queue is empty and the loop ends
    // instead of blocking.
    while (::read(m_notify, events, sizeof events) > 0) {
    }
}

bool CWriteWatch::AwaitWrite(std::chrono::milliseconds timeout) {
    pollfd watched{m_notify, POLLIN, 0};
    // A timeout (0) or a poll error (-1) both give false.
    if (::poll(&watched, 1, static_cast<int>(timeout.count())) != 1) {
        return false;
    }
    Forget();
    return true;
}

}  // namespace quillora::safetytest
