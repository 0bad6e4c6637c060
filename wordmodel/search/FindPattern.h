#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "wordmodel/search/FindOptions.h"

namespace quillora::wordmodel {

// One hit of a find pattern: the whole match and the text of its "( )" groups.
struct FindMatch {
    static constexpr std::size_t kMaxGroups = 9;

    TextSpan m_span;                            // the hit itself
    std::array<TextSpan, kMaxGroups> m_groups;  // groups 1..9 at indexes 0..8; unset if unused

    // The span of group number (1..9), unset when the group did not take part.
    TextSpan Group(std::size_t number) const;
};

struct CompiledPattern;  // the parsed form, private to the matcher

// Word's find text compiled once for a set of options, then searched many times.
//
// Plain text: "^p" "^t" "^l" "^#" "^$" "^?" "^^" and the other special codes; case and width
// folding follow MatchCase and MatchByte; MatchWholeWord asks for word boundaries at both ends.
// Wildcards: ? * [abc] [a-z] [!...] {n} {n,} {n,m} @ < > ( ) and "\" escapes; like Word, a
// wildcard search always matches case and width exactly and ignores MatchWholeWord.
class CFindPattern {
public:
    CFindPattern();
    ~CFindPattern();
    CFindPattern(CFindPattern&&) noexcept;
    CFindPattern& operator=(CFindPattern&&) noexcept;

    // Parses findText for options; on an error the pattern stays unusable (IsValid() false).
    FindError Compile(std::u16string_view findText, const FindOptions& options);
    // True after a successful Compile.
    bool IsValid() const;
    // Number of "( )" groups of a wildcard pattern (0 for plain text).
    std::size_t GroupCount() const;

    // First hit at or after from that ends at or before limit; text is the whole story, so
    // word boundaries see the characters outside [from, limit).
    std::optional<FindMatch> FindNext(std::u16string_view text, std::size_t from,
                                      std::size_t limit) const;
    // Last hit inside [from, limit): the last of the hits FindNext would give going forward.
    std::optional<FindMatch> FindPrevious(std::u16string_view text, std::size_t from,
                                          std::size_t limit) const;

private:
    std::unique_ptr<CompiledPattern> m_pattern;
};

}  // namespace quillora::wordmodel
