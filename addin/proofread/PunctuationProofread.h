#pragma once

#include <string>
#include <string_view>

#include "addin/proofread/Proofread.h"

namespace quillora::addin {

// Shades every punctuation mark of one width class: a wildcard class built from the sets the
// flags select (1 the full-width marks; 2 and 4 together the half-width ones).
class CPunctuationProofread final : public CProofread {
public:
    static constexpr int kFullWidthSet = 1;
    static constexpr int kHalfWidthSet = 2;
    static constexpr int kAsciiSet = 4;

    using CProofread::CProofread;

    int GetMarkColor() override;
    std::u16string GetPattern() override { return pattern; }
    int GetFlags() override { return flags; }
    // Stores the flags and appends the class of the sets they select to the pattern.
    void SetFlags(int flags) override;

private:
    int flags = 0;
};

// The body of a wildcard class holding each character of `members` once, in the order of its
// first occurrence, escaped as it was there; empty for fewer than two characters.
std::u16string MergeClassMembers(std::u16string_view members);

}  // namespace quillora::addin
