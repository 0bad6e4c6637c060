#pragma once

#include <cstddef>
#include <string_view>

namespace quillora::wordmodel {

// Which differences between characters a comparison ignores.
enum class CaseFolding { Off, On };
enum class WidthFolding { Off, On };

// Maps a character to the form that equal-looking characters share: lower case when case is
// folded, the ASCII or full-width katakana form when width is folded. Lengths never change, so
// offsets in folded text are offsets in the original.
class CCharFolder {
public:
    CCharFolder(CaseFolding caseFolding, WidthFolding widthFolding);

    // The folded form of one code point.
    char32_t Fold(char32_t c) const;

private:
    const char16_t* m_bmp;  // a table for U+0000..U+FFFF, or null when nothing is folded
    CaseFolding m_case;
};

// One code point of text at index (a lone surrogate stands for itself); length gets its units.
char32_t DecodeAt(std::u16string_view text, std::size_t index, std::size_t limit,
                  std::size_t& length);
// The code point that ends just before index, or 0 at the start of text.
char32_t DecodeBefore(std::u16string_view text, std::size_t index);
// Letters, digits and combining marks make up words for "<", ">" and whole-word finds.
bool IsWordCharacter(char32_t c);

}  // namespace quillora::wordmodel
