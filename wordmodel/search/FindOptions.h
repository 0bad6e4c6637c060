#pragma once

#include <cstddef>
#include <limits>

namespace quillora::wordmodel {

// How Find compares the find text with the document, as Word's Find object sets it.
struct FindOptions {
    bool m_matchCase = false;       // MatchCase: upper and lower case are different
    bool m_matchWholeWord = false;  // MatchWholeWord: hits must be whole words (plain text only)
    bool m_matchWildcards = false;  // MatchWildcards: the find text is a wildcard pattern
    bool m_matchByte = false;       // MatchByte: full-width and half-width forms are different

    friend bool operator==(const FindOptions&, const FindOptions&) = default;
};

// Half-open span [m_start, m_end) of UTF-16 code units in a story text.
struct TextSpan {
    static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

    std::size_t m_start = npos;
    std::size_t m_end = npos;

    // True when the span took part in a match (an unmatched group has no position).
    bool IsSet() const { return m_start != npos; }
    std::size_t Length() const { return IsSet() ? m_end - m_start : 0; }
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// Why a find or replacement text was refused; Word shows a message instead of searching.
enum class FindError {
    None,
    EmptyText,                // nothing to search for
    InvalidSpecialCharacter,  // "^" followed by a code Word does not know in this box and mode
    TrailingEscape,           // "\" at the end of a wildcard pattern
    UnbalancedBrackets,       // "[" without "]" (or "]" without "[")
    UnbalancedParentheses,    // "(" without ")" or ")" without "("
    UnbalancedBraces,         // "{" without "}" or a stray "}"
    InvalidRange,             // "[z-a]" or a range with a missing end
    InvalidRepeat,            // "{n,m}" with m < n, no number, or nothing before it
    TooManyGroups,            // more than nine "( )" groups
    InvalidGroupReference,    // "\n" naming a group the find text does not have
    PatternTooComplex,        // repeat counts so large that searching would never end
};

}  // namespace quillora::wordmodel
