#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "wordmodel/search/FindOptions.h"

namespace quillora::wordmodel {

// Word's sentences of a story text, from ICU's sentence breaks: every sentence keeps the spaces
// that follow it, and a paragraph mark ("\r") or an end-of-cell mark (7) ends the sentence it
// closes (the mark belongs to that sentence). The spans cover the text without gaps.
std::vector<TextSpan> FindSentences(std::u16string_view text);

// Index in sentences (as FindSentences returns them) of the sentence holding position; a
// position at the very end of the text belongs to the last sentence. -1 for an empty list.
std::ptrdiff_t SentenceIndexAt(const std::vector<TextSpan>& sentences, std::size_t position);

}  // namespace quillora::wordmodel
