#pragma once

#include <cstdint>

namespace quillora::ui {

// A window as the rest of the system sees it: an opaque handle that stays comparable after the
// window is gone, so that IsWindow can tell a destroyed window from a live one.
struct WindowHandleTag;
using HWND = WindowHandleTag*;

// A colour with red in the low byte, green in the next and blue in the third.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// Command ids that dialogs and message boxes share.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Why a control sent a command to its dialog.
enum class CommandCode {
    Clicked,          // button, check box, radio button, or a clicked label with kStyleNotify
    SelectionChange,  // combo box selection chosen by the user
    EditChange,       // edit text changed by the user
    Menu,             // menu item chosen
    Accelerator,      // Enter or Esc pressed in the dialog
};

// What a notification from a control reports.
enum class NotifyCode {
    Click,         // a hyperlink in command-button style was clicked
    TabSelChange,  // a tab control's selection changed
    ItemChanged,   // a list view's selected row changed
    CellChanged,   // the user changed a list-view cell (check box or edit cell)
};

// A notification with the cell it concerns (list views) or -1.
struct Notification {
    int controlId = 0;
    NotifyCode code = NotifyCode::Click;
    int row = -1;
    int column = -1;
};

// State of a check box or radio button.
enum class CheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };

// What a list-view cell holds and how the user changes it.
enum class CellKind {
    Text,   // read-only text
    Check,  // a check box the user ticks with a click
    Edit,   // text the user edits in place after a click on the selected row
};

// How a hyperlink behaves when clicked.
enum class LinkAction {
    OpenUrl,      // open its address in the browser
    NotifyOwner,  // send NotifyCode::Click to the dialog instead
};

// How a hyperlink looks.
enum class LinkStyle {
    Plain,       // coloured text
    Underlined,  // coloured and underlined
};

// How a window is shown.
enum class ShowCommand { Hide, Show };

}  // namespace quillora::ui
