#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace quillora::wordmodel {

// A "[...]" class: inclusive code-point ranges, possibly negated with "!".
struct CharSet {
    std::vector<std::pair<char32_t, char32_t>> m_ranges;
    bool m_negated = false;
    std::array<std::uint64_t, 2> m_ascii{};  // membership of U+0000..U+007F, after negation

    // Fills the ASCII table from the ranges; Contains needs it.
    void Seal();
    // True when c is a member (after negation).
    bool Contains(char32_t c) const {
        if (c < 128) {
            return (m_ascii[c >> 6] >> (c & 63)) & 1;
        }
        return InRanges(c);
    }

private:
    // Membership by the ranges themselves, for any character.
    bool InRanges(char32_t c) const;
};

enum class AtomKind {
    Character,     // one given character
    AnyCharacter,  // "?" or "^?"
    Set,           // "[...]"
    AnyDigit,      // "^#"
    AnyLetter,     // "^$"
    WhiteSpace,    // one of the characters "^w" runs over
    AnyString,     // "*": the shortest run of any characters that lets the rest match
    WordStart,     // "<"
    WordEnd,       // ">"
    NoWordBefore,  // whole-word find: no word character before the hit
    NoWordAfter,   // whole-word find: no word character after the hit
    Group,         // "( )"
};

inline constexpr unsigned kUnbounded = std::numeric_limits<unsigned>::max();

// One element of a parsed find text, with how often it repeats ("{n,m}", "@").
struct PatternNode {
    AtomKind m_kind = AtomKind::Character;
    char32_t m_character = 0;
    CharSet m_set;
    std::vector<PatternNode> m_children;  // a group's elements
    std::size_t m_group = 0;              // a group's number, 1..9
    unsigned m_min = 1;
    unsigned m_max = 1;
};

// A parsed find text.
struct PatternSyntax {
    std::vector<PatternNode> m_nodes;
    std::size_t m_groupCount = 0;
};

}  // namespace quillora::wordmodel
