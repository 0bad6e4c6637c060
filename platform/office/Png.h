#pragma once

#include <string_view>

#include "platform/Export.h"
#include "platform/HResult.h"
#include "platform/office/Bitmap.h"

namespace quillora::office {

// Decodes a PNG file held in memory (any colour type and depth, palette and transparency
// included) into an RGBA bitmap. E_INVALIDARG when the bytes are not a PNG image.
QPLATFORM_API com::HRESULT DecodePng(std::string_view bytes, CBitmap* bitmap);

}  // namespace quillora::office
