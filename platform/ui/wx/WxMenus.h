#pragma once

// Menu bars built from menu templates.

#include <wx/menu.h>

#include "platform/ui/Template.h"
#include "platform/ui/Types.h"

namespace quillora::ui::wxgui {

// The menu bar of a window; choosing an item sends its command to the window's code.
wxMenuBar* BuildMenuBar(const MenuTemplate& source, HWND window);

}  // namespace quillora::ui::wxgui
