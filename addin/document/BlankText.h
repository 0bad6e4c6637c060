#pragma once

#include <string_view>

namespace quillora::addin {

// True when `text` holds nothing worth translating or checking: after leading white space and
// control characters U+0001 to U+0008, only characters below U+0040 and "s", "{", "|" remain.
bool IsBlankText(std::u16string_view text);
// The same for a zero-terminated text; a null text is blank.
bool IsBlankText(const char16_t* text);

}  // namespace quillora::addin
