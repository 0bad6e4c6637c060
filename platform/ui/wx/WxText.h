#pragma once

#include <wx/string.h>

#include <string>

#include "platform/text/Convert.h"

namespace quillora::ui::wxgui {

inline wxString ToWx(const std::u16string& text) {
    return wxString::FromUTF8(text::Utf16ToUtf8(text));
}

inline std::u16string FromWx(const wxString& text) {
    return text::Utf8ToUtf16(text.utf8_string());
}

}  // namespace quillora::ui::wxgui
