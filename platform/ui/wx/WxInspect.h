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

}  // namespace quillora::ui::wxgui
