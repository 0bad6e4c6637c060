#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// Reading and filling the fixed UTF-16 arrays of the records shared with the hosts (TransParam).
namespace quillora::engine {

// The text of a fixed UTF-16 array up to its first NUL, never past the array's end.
template <std::size_t N>
std::u16string_view FixedText(const char16_t (&field)[N]) {
    return std::u16string_view(field, std::find(field, field + N, u'\0') - field);
}

// Copies text into a buffer of capacity units, cut to capacity - 1 units, NUL-terminated.
inline void CopyToFixed(std::u16string_view text, char16_t* buffer, std::size_t capacity) {
    if (capacity == 0) {
        return;
    }
    std::size_t units = std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), units, buffer);
    buffer[units] = u'\0';
}

}  // namespace quillora::engine
