#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Export.h"
#include "platform/ui/Types.h"
#include "platform/win/Locale.h"

namespace quillora::ui {

// Message box styles: one button set, one icon, one default button, combined with |.
inline constexpr unsigned MB_OK = 0x00000000;
inline constexpr unsigned MB_OKCANCEL = 0x00000001;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr unsigned MB_YESNOCANCEL = 0x00000003;
inline constexpr unsigned MB_YESNO = 0x00000004;
inline constexpr unsigned MB_RETRYCANCEL = 0x00000005;
inline constexpr unsigned MB_TYPEMASK = 0x0000000F;
inline constexpr unsigned MB_ICONHAND = 0x00000010;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x00000020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x00000030;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x00000040;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_USERICON = 0x00000080;
inline constexpr unsigned MB_ICONMASK = 0x000000F0;
inline constexpr unsigned MB_DEFBUTTON1 = 0x00000000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x00000100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x00000200;
inline constexpr unsigned MB_DEFMASK = 0x00000F00;

// Everything a message box shows.
struct MessageBoxParams {
    HWND owner = nullptr;
    std::u16string text;
    // nullopt: the platform's default caption ("Error"); an empty text shows an empty caption.
    std::optional<std::u16string> caption;
    unsigned style = MB_OK;
    // Language of the button labels and the default caption; 0: the thread UI language.
    win::LANGID language = 0;
    // PNG bytes of the icon used with MB_USERICON.
    std::string userIcon;
};

// Shows a modal message box and returns the id of the chosen button (IDOK, IDCANCEL, ...).
QPLATFORM_API int MessageBoxIndirect(const MessageBoxParams& params);
// Shows a message box with an explicit language for its buttons and default caption.
QPLATFORM_API int MessageBoxEx(HWND owner, std::u16string_view text,
                               std::optional<std::u16string_view> caption, unsigned style,
                               win::LANGID language);

// The button ids of a style's button set, in display order.
QPLATFORM_API std::vector<int> MessageBoxButtons(unsigned style);
// The label of a standard button in a language (2052 Chinese, anything else English).
QPLATFORM_API std::u16string MessageBoxButtonLabel(int button, win::LANGID language);
// The caption shown when none is given, in a language.
QPLATFORM_API std::u16string DefaultMessageBoxCaption(win::LANGID language);

}  // namespace quillora::ui
