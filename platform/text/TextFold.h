#pragma once

// Folding text so that characters a comparison should not tell apart become one, shaped after
// what Windows offers for it (FoldString and LCMapString with their flags): upper and lower
// case, and the full-width and half-width forms of the same character. Word's Find and the term
// check fold through this one place, so both treat the same texts as equal.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Export.h"

namespace quillora::text {

// What a fold makes equal; the flags combine.
enum FoldFlags : unsigned {
    kFoldCase = 1,   // upper and lower case, by Unicode's simple case folding
    kFoldWidth = 2,  // a full-width or half-width form and the character it stands for
};

// Folds single code points. A folded code point takes as many UTF-16 units as the original, so
// offsets in folded text are offsets in the original.
class QPLATFORM_API CTextFolder {
public:
    explicit CTextFolder(unsigned flags);

    // The folded form of one code point.
    char32_t Fold(char32_t c) const {
        if (m_bmp == nullptr) {
            return c;
        }
        return c < 0x10000 ? m_bmp[c] : FoldSupplementary(c);
    }

private:
    char32_t FoldSupplementary(char32_t c) const;

    const char16_t* m_bmp;  // a table for U+0000..U+FFFF, or null when nothing is folded
    unsigned m_flags;
};

// The text with each code point folded; a surrogate without its partner stands for itself.
// The result has the length of the source.
QPLATFORM_API std::u16string FoldString(unsigned flags, std::u16string_view source);

}  // namespace quillora::text
