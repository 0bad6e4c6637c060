#pragma once

#include <string>

#include "platform/com/Dispatch.h"

namespace quillora::addin {

// The id of the ribbon control a callback is made for; throws ComError(E_INVALIDARG) when the
// argument is not a ribbon control.
std::u16string RibbonControlId(com::IDispatch* control);

// Hands `text` out as a new BSTR; E_POINTER for a null out pointer.
com::HRESULT OutputText(std::u16string_view text, com::BSTR* out);

}  // namespace quillora::addin
