#pragma once

#include <string_view>

namespace quillora::service {

// How alike two texts are, from 0 (nothing in common) to 1 (equal): one minus their edit
// distance in characters over the longer length.
double Similarity(std::u32string_view a, std::u32string_view b);

}  // namespace quillora::service
