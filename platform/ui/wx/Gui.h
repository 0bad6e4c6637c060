#pragma once

// The GUI thread of the wx backend: GTK allows windows on that one thread only, so every call
// that touches a widget runs there, and callers on other threads wait for it.

#include <functional>
#include <thread>

namespace quillora::ui::wxgui {

// The thread wxWidgets was started on.
std::thread::id GuiThread();
// Records the calling thread as the GUI thread (once, at start).
void SetGuiThread();
// Runs `action` on the GUI thread and waits for it.
void OnGui(const std::function<void()>& action);

}  // namespace quillora::ui::wxgui
