#pragma once

#include <thread>

#include "platform/Export.h"
#include "platform/ui/Types.h"

namespace quillora::ui {

// True while the window exists.
QPLATFORM_API bool IsWindow(HWND window);
// True when the window exists and is shown.
QPLATFORM_API bool IsWindowVisible(HWND window);

// The first visible top-level window of this process without owner window, in creation order;
// null when there is none.
QPLATFORM_API HWND FindHostMainWindow();

// The calling thread's active window: its most recently shown top-level window that is still
// visible and enabled (a running modal dialog rather than the window it disabled); null if none.
QPLATFORM_API HWND GetActiveWindow();

// The thread a window belongs to (its events run there); a default id when it is gone.
QPLATFORM_API std::thread::id GetWindowThread(HWND window);

}  // namespace quillora::ui
