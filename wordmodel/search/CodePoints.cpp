#include "wordmodel/search/CodePoints.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace quillora::wordmodel {

char32_t DecodeAt(std::u16string_view text, std::size_t index, std::size_t limit,
                  std::size_t& length) {
    const char16_t unit = text[index];
    if (U16_IS_LEAD(unit) && index + 1 < limit && U16_IS_TRAIL(text[index + 1])) {
        length = 2;
        return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, text[index + 1]));
    }
    length = 1;
    return unit;
}

char32_t DecodeBefore(std::u16string_view text, std::size_t index) {
    if (index == 0) {
        return 0;
    }
    const char16_t unit = text[index - 1];
    if (U16_IS_TRAIL(unit) && index >= 2 && U16_IS_LEAD(text[index - 2])) {
        return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(text[index - 2], unit));
    }
    return unit;
}

bool IsWordCharacter(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    return u_hasBinaryProperty(cp, UCHAR_ALPHABETIC) || u_isdigit(cp) ||
           (U_GET_GC_MASK(cp) & U_GC_M_MASK) != 0;
}

}  // namespace quillora::wordmodel
