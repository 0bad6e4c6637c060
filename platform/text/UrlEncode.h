#pragma once

#include <string>
#include <string_view>

#include "platform/Export.h"

namespace quillora::text {

// Encodes text for a query parameter: the bytes of the text in the ANSI code page, with ASCII
// letters and digits kept, white space as "+" and every other byte as "%XX" (upper case).
QPLATFORM_API std::u16string UrlEncode(std::u16string_view text);

}  // namespace quillora::text
