#pragma once

#include <cstddef>
#include <string>

namespace quillora::bench {

// A story of characterCount characters holding exactly numberCount numbers of one to five digits
// between words, in paragraphs of about eighty characters; the same text on every run.
std::u16string MakeNumberStory(std::size_t characterCount, std::size_t numberCount);

// How many runs of ASCII digits ICU's regex "[0-9]+" finds walking `story`: the floor that
// shading numbers is measured against.
std::size_t IcuRegexDigitScan(const std::u16string& story);

}  // namespace quillora::bench
