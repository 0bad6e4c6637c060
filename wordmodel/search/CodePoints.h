#pragma once

#include <cstddef>
#include <string_view>

namespace quillora::wordmodel {

// One code point of text at index (a lone surrogate stands for itself); length gets its units.
char32_t DecodeAt(std::u16string_view text, std::size_t index, std::size_t limit,
                  std::size_t& length);
// The code point that ends just before index, or 0 at the start of text.
char32_t DecodeBefore(std::u16string_view text, std::size_t index);
// Letters, digits and combining marks make up words for "<", ">" and whole-word finds.
bool IsWordCharacter(char32_t c);

}  // namespace quillora::wordmodel
