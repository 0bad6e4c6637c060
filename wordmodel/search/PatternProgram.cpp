#include "wordmodel/search/PatternProgram.h"

#include <unicode/uchar.h>

namespace quillora::wordmodel {

bool Accepts(const CompiledPattern& pattern, const Instruction& instruction, char32_t folded) {
    switch (instruction.m_op) {
        case Op::Character:
            return folded == instruction.m_character;
        case Op::AnyCharacter:
            return true;
        case Op::Set:
            return pattern.m_sets[instruction.m_x].Contains(folded);
        case Op::AnyDigit:
            return folded >= U'0' && folded <= U'9';
        case Op::AnyLetter:
            return u_isalpha(static_cast<UChar32>(folded)) != 0;
        case Op::WhiteSpace:
            return folded == U' ' || folded == U'\t' || folded == 0x00A0;
        default:
            return false;
    }
}

bool CompiledPattern::MayStartWith(std::u16string_view text, std::size_t index,
                                   std::size_t limit) const {
    if (!m_hasFirstTest) {
        return true;
    }
    const char16_t unit = text[index];
    if (unit < 128) {
        return (m_firstAscii[unit >> 6] >> (unit & 63)) & 1;
    }
    std::size_t length = 0;
    return Accepts(*this, m_program[m_firstTest],
                   m_folder.Fold(DecodeAt(text, index, limit, length)));
}

}  // namespace quillora::wordmodel
