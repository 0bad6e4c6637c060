#include "platform/ui/Windows.h"

#include "platform/ui/Model.h"

namespace quillora::ui {

using detail::CWindowRegistry;
using detail::WindowState;

bool IsWindow(HWND window) {
    return CWindowRegistry::Instance().IsLive(window);
}

bool IsWindowVisible(HWND window) {
    bool visible = false;
    CWindowRegistry::Instance().With(window, [&](WindowState& s) { visible = s.visible; });
    return visible;
}

HWND FindHostMainWindow() {
    for (HWND window : CWindowRegistry::Instance().Handles()) {
        bool match = false;
        CWindowRegistry::Instance().With(window, [&](WindowState& s) {
            match = s.visible && s.owner == nullptr && s.parent == nullptr;
        });
        if (match) {
            return window;
        }
    }
    return nullptr;
}

HWND GetActiveWindow() {
    HWND active = nullptr;
    std::uint64_t latest = 0;
    const auto self = std::this_thread::get_id();
    for (HWND window : CWindowRegistry::Instance().Handles()) {
        CWindowRegistry::Instance().With(window, [&](WindowState& s) {
            if (s.thread == self && s.parent == nullptr && s.visible && s.enabled &&
                s.shownAt > latest) {
                latest = s.shownAt;
                active = window;
            }
        });
    }
    return active;
}

std::thread::id GetWindowThread(HWND window) {
    std::thread::id thread;
    CWindowRegistry::Instance().With(window, [&](WindowState& s) { thread = s.thread; });
    return thread;
}

}  // namespace quillora::ui
