#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/TextFold.h"
#include "wordmodel/search/CodePoints.h"
#include "wordmodel/search/FindOptions.h"
#include "wordmodel/search/PatternSyntax.h"

namespace quillora::wordmodel {

// Steps of the backtracking matcher. Split tries m_x first and comes back to m_y on failure.
enum class Op : std::uint8_t {
    Character,  // m_character, compared after folding
    AnyCharacter,
    Set,  // m_x indexes the pattern's sets
    AnyDigit,
    AnyLetter,
    WhiteSpace,
    WordStart,
    WordEnd,
    NoWordBefore,
    NoWordAfter,
    Star,  // as many as possible of the consuming step after it, then on past that step
    Split,
    Jump,      // to m_x
    Save,      // the position into slot m_x
    Progress,  // to m_y (out of the loop) when slot m_x holds the position: an empty repeat
    Match,
};

struct Instruction {
    Op m_op = Op::Match;
    std::uint32_t m_x = 0;
    std::uint32_t m_y = 0;
    char32_t m_character = 0;
};

// A find text turned into a program for the matcher.
struct CompiledPattern {
    std::vector<Instruction> m_program;
    std::vector<CharSet> m_sets;
    std::size_t m_groupCount = 0;
    std::size_t m_slotCount = 0;  // two per group, then one per empty-matching repeat
    std::size_t m_firstTest = 0;  // the instruction every hit's first character must pass
    bool m_hasFirstTest = false;
    std::array<std::uint64_t, 2> m_firstAscii{};  // ASCII characters that pass m_firstTest
    text::CTextFolder m_folder{0};

    // True when a hit may start with the character text[index] (before folding).
    bool MayStartWith(std::u16string_view text, std::size_t index, std::size_t limit) const;
};

// True when the folded character passes the consuming instruction.
bool Accepts(const CompiledPattern& pattern, const Instruction& instruction, char32_t folded);

}  // namespace quillora::wordmodel
