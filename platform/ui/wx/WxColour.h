#pragma once

// Windows colour values (0x00BBGGRR) and wx colours.

#include <wx/colour.h>

#include "platform/ui/Types.h"

namespace quillora::ui::wxgui {

inline wxColour ToColour(COLORREF color) {
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline COLORREF FromColour(const wxColour& colour) {
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace quillora::ui::wxgui
