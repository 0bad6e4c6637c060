#pragma once

#include <cstddef>
#include <string_view>

namespace quillora::wordmodel {

// Which box a "^" code is typed in: Word accepts different codes in each.
enum class CaretBox { FindPlain, FindWildcards, Replace };

// What a "^" code stands for.
enum class CaretKind {
    Character,     // one character, in m_character
    AnyCharacter,  // ^?
    AnyDigit,      // ^#
    AnyLetter,     // ^$
    WhiteSpace,    // ^w: a run of spaces, non-breaking spaces and tabs
    FoundText,     // ^& in a replacement
    Invalid,       // not a code of this box
};

struct CaretCode {
    CaretKind m_kind = CaretKind::Invalid;
    char32_t m_character = 0;
};

// Manual line break, paragraph mark and the other control characters a story holds.
inline constexpr char16_t kParagraphMark = u'\r';
inline constexpr char16_t kLineBreak = 11;
inline constexpr char16_t kPageBreak = 12;
inline constexpr char16_t kColumnBreak = 14;
inline constexpr char16_t kNonBreakingHyphen = 30;
inline constexpr char16_t kOptionalHyphen = 31;

// Reads the code whose "^" is at text[index]; index moves past the code (also when invalid).
CaretCode ReadCaretCode(std::u16string_view text, std::size_t& index, CaretBox box);

}  // namespace quillora::wordmodel
