#pragma once

// What the user's input does, whoever plays the user: the headless driver or the real widgets.
// Each action changes the control's state, lets the view follow and tells the window's code, as
// the toolkit's own controls would. Every action returns false when it did nothing.

#include <string_view>

#include "platform/ui/Types.h"

namespace quillora::ui::detail {

// Who found the control within the user's reach. The toolkit only hands on input to shown,
// enabled windows; the headless driver asks the state whether the window is shown and enabled.
enum class Reach { CheckWindow, ByToolkit };

// Replaces the text of an edit field that is not read-only; the code hears EditChange.
bool TypeText(HWND window, int id, std::u16string_view text, Reach reach);
// A button is pressed, a check box toggled, a radio button checked alone in its group, a
// hyperlink followed (or reported to the code), a label with the notify style reported.
bool ClickControl(HWND window, int id, Reach reach);
// Picks an item of a combo box, a row of a list view or a tab.
bool SelectItem(HWND window, int id, int index, Reach reach);
// Toggles a check-box cell of a list view.
bool ToggleCell(HWND window, int id, int row, int column, Reach reach);
// Commits an in-place edit of an edit cell; an unchanged text is discarded, as the in-place
// editor does, yet still counts as done.
bool CommitCellEdit(HWND window, int id, int row, int column, std::u16string_view text,
                    Reach reach);

}  // namespace quillora::ui::detail
