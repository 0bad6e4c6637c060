#pragma once

// What differs between showing windows for real and keeping them in memory only.

#include <array>
#include <optional>
#include <string>
#include <thread>

#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Types.h"

namespace quillora::ui::detail {

class IBackend {
public:
    virtual ~IBackend() = default;

    // Builds the view of a window whose state is complete in the registry.
    virtual void CreateView(HWND window) = 0;
    virtual void DestroyView(HWND window) = 0;
    // Brings the view of the window's own properties (caption, visibility, icon, menu) up to date.
    virtual void RefreshWindow(HWND window) = 0;
    // Brings the view of one control up to date.
    virtual void RefreshControl(HWND window, int id) = 0;

    // Lets the user work with a modal window until it has ended; called on the window's thread.
    virtual void RunModal(HWND window) = 0;
    // Tells the view that a modal window has ended.
    virtual void EndModal(HWND window) = 0;

    // True when the calling thread's events are dispatched by the backend's own event loop.
    virtual bool RunsEventLoopOf(std::thread::id thread) const = 0;
    // Runs that event loop until the thread's quit message; returns its code.
    virtual int RunEventLoop() = 0;
    // Dispatches the backend's pending events without waiting.
    virtual void Pump() = 0;

    virtual int ShowMessageBox(const MessageBoxParams& params, const std::u16string& caption) = 0;
    virtual std::optional<COLORREF> ChooseColor(HWND owner, COLORREF initial,
                                                std::array<COLORREF, 16>& customColors) = 0;
    // Hands a URL or folder to the desktop's default handler; false when that fails.
    virtual bool OpenWithDefaultHandler(const std::string& target) = 0;
    virtual void ShowCursor(CursorKind cursor) = 0;
};

// The backend of the process, chosen on first use (see ui/Backend.cpp).
IBackend& Backend();

}  // namespace quillora::ui::detail
