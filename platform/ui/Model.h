#pragma once

// The in-memory state of every window and control. Both backends share it: the headless one is
// nothing more, the wx one mirrors it into real widgets and writes the user's input back into it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ui/Template.h"
#include "platform/ui/Types.h"

namespace quillora::ui::detail {

struct ComboItem {
    std::u16string text;
    std::intptr_t data = 0;
};

struct ListCell {
    CellKind kind = CellKind::Text;
    std::u16string text;
    CheckState check = CheckState::Unchecked;
};

struct ListColumn {
    std::u16string title;
    int width = 0;  // pixels
};

struct TabItem {
    std::u16string title;
    HWND page = nullptr;
};

struct ControlState {
    ControlTemplate source;
    std::u16string text;
    bool visible = true;
    bool enabled = true;
    CheckState check = CheckState::Unchecked;
    std::vector<ComboItem> items;
    int selection = -1;  // combo item, list row or tab
    std::vector<ListColumn> columns;
    std::vector<std::vector<ListCell>> rows;
    std::vector<TabItem> tabs;
    int rangeLow = 0;
    int rangeHigh = 100;
    int position = 0;
    int step = 10;
    int buddy = 0;
    bool link = false;
    std::u16string linkUrl;
    LinkAction linkAction = LinkAction::OpenUrl;
    LinkStyle linkStyle = LinkStyle::Plain;
    std::string picture;  // PNG bytes
    std::u16string fontFace;
    int fontPoints = 0;
};

// What a window reports to the code that created it. Calls arrive on the window's own thread.
class IWindowEvents {
public:
    virtual ~IWindowEvents() = default;
    virtual void HandleCommand(int id, CommandCode code) = 0;
    virtual int HandleNotify(const Notification& notification) = 0;
    // The parent pane of this window is being destroyed.
    virtual void HandleParentDestroyed() = 0;
};

struct WindowState {
    HWND handle = nullptr;
    DialogTemplate source;
    std::u16string caption;
    bool visible = false;
    bool enabled = true;
    HWND owner = nullptr;   // top-level owner (dialogs, message boxes)
    HWND parent = nullptr;  // parent of a child pane
    std::thread::id thread;
    bool modal = false;
    bool ended = false;
    int result = 0;
    bool centred = false;
    std::vector<ControlState> controls;
    std::optional<MenuTemplate> menu;
    std::string icon;  // PNG bytes
    std::optional<COLORREF> background;
    int focus = 0;
    int baseUnitX = 6;          // pixels per 4 horizontal dialog units
    int baseUnitY = 13;         // pixels per 8 vertical dialog units
    std::uint64_t shownAt = 0;  // order of the last show, for the active window
    int redraws = 0;
    IWindowEvents* events = nullptr;

    ControlState* Find(int id);
};

// Every live window of the process, in creation order, behind one lock.
class CWindowRegistry {
public:
    static CWindowRegistry& Instance();

    // Registers a new window built from `source` and returns its handle.
    HWND Create(const DialogTemplate& source, HWND owner, HWND parent, IWindowEvents* events);
    // Forgets a window; false when it was not live.
    bool Remove(HWND handle);
    bool IsLive(HWND handle);

    // Runs `action` on the window under the lock; false when the window is gone.
    bool With(HWND handle, const std::function<void(WindowState&)>& action);
    // Runs `action` on one control under the lock; false when the window or control is missing.
    bool WithControl(HWND handle, int id, const std::function<void(ControlState&)>& action);

    // Handles of the live windows in creation order.
    std::vector<HWND> Handles();

private:
    std::recursive_mutex m_mutex;
    std::map<HWND, std::unique_ptr<WindowState>> m_windows;
    std::vector<HWND> m_order;
    std::uintptr_t m_next = 0x1000;
};

// Where Enter goes from a window: its default button (id 0 when that cannot be pressed), else
// the default button of the pane's parent and so on up, OK of the top-level window at last.
std::pair<HWND, int> EnterTarget(HWND window);

// Sends a command to the window's code on the window's thread: at once when the caller is on
// that thread, else through that thread's queue.
void DeliverCommand(HWND handle, int id, CommandCode code);
// As DeliverCommand for notifications; the answer is lost when the call had to be queued.
int DeliverNotify(HWND handle, const Notification& notification);

}  // namespace quillora::ui::detail
