#include "platform/ui/Model.h"

#include <algorithm>

#include "platform/ui/ThreadQueue.h"

namespace quillora::ui::detail {

ControlState* WindowState::Find(int id) {
    if (id == kStaticId) {
        return nullptr;
    }
    for (ControlState& control : controls) {
        if (control.source.id == id) {
            return &control;
        }
    }
    return nullptr;
}

CWindowRegistry& CWindowRegistry::Instance() {
    static CWindowRegistry registry;
    return registry;
}

HWND CWindowRegistry::Create(const DialogTemplate& source, HWND owner, HWND parent,
                             IWindowEvents* events) {
    auto state = std::make_unique<WindowState>();
    state->source = source;
    state->caption = source.caption;
    state->owner = owner;
    state->parent = parent;
    state->thread = std::this_thread::get_id();
    state->events = events;
    // Nominal base units of the template font until a backend measures the real face.
    state->baseUnitX = std::max(1, (source.fontSize * 3 + 2) / 4);
    state->baseUnitY = std::max(1, (source.fontSize * 8 + 2) / 5);
    for (const ControlTemplate& control : source.controls) {
        ControlState c;
        c.source = control;
        c.text = control.text;
        c.visible = (control.style & kStyleHidden) == 0;
        c.enabled = (control.style & kStyleDisabled) == 0;
        state->controls.push_back(std::move(c));
    }
    std::lock_guard lock(m_mutex);
    m_next += 4;
    HWND handle = reinterpret_cast<HWND>(m_next);
    state->handle = handle;
    m_windows.emplace(handle, std::move(state));
    m_order.push_back(handle);
    return handle;
}

bool CWindowRegistry::Remove(HWND handle) {
    std::lock_guard lock(m_mutex);
    if (m_windows.erase(handle) == 0) {
        return false;
    }
    m_order.erase(std::remove(m_order.begin(), m_order.end(), handle), m_order.end());
    return true;
}

bool CWindowRegistry::IsLive(HWND handle) {
    std::lock_guard lock(m_mutex);
    return handle != nullptr && m_windows.count(handle) != 0;
}

bool CWindowRegistry::With(HWND handle, const std::function<void(WindowState&)>& action) {
    std::lock_guard lock(m_mutex);
    auto found = m_windows.find(handle);
    if (found == m_windows.end()) {
        return false;
    }
    action(*found->second);
    return true;
}

bool CWindowRegistry::WithControl(HWND handle, int id,
                                  const std::function<void(ControlState&)>& action) {
    std::lock_guard lock(m_mutex);
    auto found = m_windows.find(handle);
    if (found == m_windows.end()) {
        return false;
    }
    ControlState* control = found->second->Find(id);
    if (control == nullptr) {
        return false;
    }
    action(*control);
    return true;
}

std::vector<HWND> CWindowRegistry::Handles() {
    std::lock_guard lock(m_mutex);
    return m_order;
}

std::pair<HWND, int> EnterTarget(HWND window) {
    while (window != nullptr) {
        std::optional<int> button;
        HWND parent = nullptr;
        CWindowRegistry::Instance().With(window, [&](WindowState& s) {
            parent = s.parent;
            for (const ControlState& c : s.controls) {
                if (c.source.kind == ControlKind::Button && (c.source.style & kStyleDefault) != 0) {
                    button = c.visible && c.enabled ? c.source.id : 0;
                }
            }
        });
        if (button) {
            return {window, *button};
        }
        if (parent == nullptr) {
            return {window, IDOK};
        }
        window = parent;
    }
    return {nullptr, 0};
}

namespace {

// The window's code and thread, or a null code when the window is gone.
std::pair<IWindowEvents*, std::thread::id> Target(HWND handle) {
    std::pair<IWindowEvents*, std::thread::id> target{nullptr, {}};
    CWindowRegistry::Instance().With(handle, [&](WindowState& state) {
        target = {state.events, state.thread};
    });
    return target;
}

}  // namespace

void DeliverCommand(HWND handle, int id, CommandCode code) {
    auto [events, thread] = Target(handle);
    if (events == nullptr) {
        return;
    }
    if (thread == std::this_thread::get_id()) {
        events->HandleCommand(id, code);
        return;
    }
    QueueOf(thread).Post({handle, [handle, id, code] {
                              auto [later, owner] = Target(handle);
                              if (later != nullptr) {
                                  later->HandleCommand(id, code);
                              }
                          }});
}

int DeliverNotify(HWND handle, const Notification& notification) {
    auto [events, thread] = Target(handle);
    if (events == nullptr) {
        return 0;
    }
    if (thread == std::this_thread::get_id()) {
        return events->HandleNotify(notification);
    }
    QueueOf(thread).Post({handle, [handle, notification] {
                              auto [later, owner] = Target(handle);
                              if (later != nullptr) {
                                  later->HandleNotify(notification);
                              }
                          }});
    return 0;
}

}  // namespace quillora::ui::detail
