#pragma once

#include <string>
#include <string_view>

namespace quillora::service {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// The text's code points.
std::u32string DecodeUtf8(std::string_view valid);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace quillora::service
