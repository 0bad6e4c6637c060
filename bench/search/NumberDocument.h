#pragma once

#include <cstddef>
#include <string>

namespace quillora::bench {

// A story of characterCount characters holding exactly numberCount numbers of one to five digits
// between words, in paragraphs of about eighty characters; the same text on every run.
std::u16string MakeNumberStory(std::size_t characterCount, std::size_t numberCount);

}  // namespace quillora::bench
