#pragma once

// The real windows that mirror the window registry. Every member runs on the GUI thread.

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <map>
#include <vector>

#include "platform/ui/Model.h"
#include "platform/ui/Types.h"

class wxNotebook;

namespace quillora::ui::wxgui {

class CViews {
public:
    static CViews& Instance();

    // Builds the widgets of a window from its state (a frame, or a panel for child panes).
    void Create(HWND window);
    void Destroy(HWND window);
    void RefreshWindow(HWND window);
    void RefreshControl(HWND window, int id);

    // The frame (top-level windows) or panel (panes) of a window, or null.
    wxWindow* Root(HWND window);
    // The widgets of a window's controls in template order, with their ids.
    std::vector<std::pair<int, wxWindow*>> Controls(HWND window);

    // The window whose widget has the keyboard focus, else `fallback`.
    HWND WindowOfFocus(HWND fallback);

    // True while the state is copied into widgets: their change events are not the user's.
    bool IsUpdating() const { return m_updating != 0; }

    // The event loop that runs a modal window, or null.
    void SetModalLoop(HWND window, wxGUIEventLoop* loop);
    wxGUIEventLoop* ModalLoop(HWND window);

private:
    struct View {
        wxFrame* frame = nullptr;
        wxPanel* panel = nullptr;  // the client area: the frame's panel, or the pane itself
        wxSize clientSize;         // the template's size in pixels, grown to hold its panes
        std::vector<std::pair<int, wxWindow*>> controls;
        std::map<int, std::vector<wxWindow*>> emptyPages;  // tab pages without a pane yet
        bool menuBuilt = false;
        bool centred = false;
        int redraws = 0;
        wxGUIEventLoop* modalLoop = nullptr;
    };

    View* Find(HWND window);
    wxWindow* Control(View& view, int id);
    void Build(HWND window, View& view);
    // Copies a control's state into its widget.
    void Apply(View& view, wxWindow* widget, const detail::ControlState& control,
               const detail::WindowState& window);
    void SyncTabs(View& view, const detail::ControlState& control, wxNotebook* notebook);
    // Grows the tab control that shows a pane, which keeps `border` around its page, until the
    // page holds the whole pane.
    void FitTabToPane(HWND pane, wxSize border);
    // Grows a control of a window by `by`; controls beyond its right or bottom edge move along
    // and the window grows with it.
    void Grow(View& view, wxWindow* control, wxSize by);

    std::map<HWND, View> m_views;
    // Set while the model is copied into widgets (see IsUpdating).
    int m_updating = 0;
};

}  // namespace quillora::ui::wxgui
