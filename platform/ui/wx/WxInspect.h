#pragma once

// What window tests look at in the real windows: the widgets built for each control, and a
// picture of the window.

#include <string>
#include <vector>

#include "platform/Export.h"
#include "platform/ui/Types.h"

namespace quillora::ui::wxgui {

// The widget built for one control of a window.
struct NativeControl {
    int id = 0;
    std::string className;  // the wx class, e.g. "wxTextCtrl"
    std::u16string label;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int screenX = 0;  // the top left corner on the screen
    int screenY = 0;
    int textWidth = 0;  // the width of the label drawn in the widget's font
    bool shown = false;
};

// The widgets of a window's controls in template order; empty when it has no real window.
QPLATFORM_API std::vector<NativeControl> NativeControls(HWND window);
// The widget of a window itself: where it sits in its parent (a pane in its tab control) and
// its size; all zero when it has no real window.
QPLATFORM_API NativeControl NativeWindow(HWND window);
// The client size of a window in pixels.
QPLATFORM_API std::pair<int, int> NativeClientSize(HWND window);
// Saves what the screen shows of a window as a PNG file; false when it cannot.
QPLATFORM_API bool SaveScreenshot(HWND window, const std::string& pngPath);

// Plays the toolkit's part of a user's input on the widget of a control, then sends the event
// the toolkit sends: a button is pressed, a check box toggled, a radio button checked (GTK clears
// the rest of its group), a label clicked. False when the control has no widget of those kinds.
QPLATFORM_API bool ClickNative(HWND window, int id);
// Picks item `index` of a combo box's widget, with the toolkit's selection event.
QPLATFORM_API bool SelectNative(HWND window, int id, int index);
// Replaces the text of an edit's widget, with the toolkit's text event.
QPLATFORM_API bool TypeNative(HWND window, int id, const std::u16string& text);

}  // namespace quillora::ui::wxgui
