#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "wordmodel/search/FindOptions.h"
#include "wordmodel/search/FindPattern.h"

namespace quillora::wordmodel {

// Word's "Replace with" text compiled once, expanded for every hit of a replace.
//
// "^p" paragraph mark, "^l" manual line break, "^t" tab, "^&" the found text, "^^" a caret, and
// the other special codes; with wildcards also "\1".."\9" (a group's text) and "\\".
class CReplacement {
public:
    // Parses replaceText; groupCount is the find pattern's GroupCount() (checks "\n").
    FindError Compile(std::u16string_view replaceText, const FindOptions& options,
                      std::size_t groupCount);
    // The text that replaces match; text is the story the match was found in.
    std::u16string Expand(std::u16string_view text, const FindMatch& match) const;

private:
    struct FoundText {};
    using Piece = std::variant<std::u16string, FoundText, std::size_t>;  // literal, ^&, group

    std::vector<Piece> m_pieces;
};

}  // namespace quillora::wordmodel
