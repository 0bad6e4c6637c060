#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillora::engine {

// The choices of a drop-down list kept as one string, separated by ";"; empty pieces are dropped.
std::vector<std::u16string> SplitChoiceList(std::u16string_view text);

}  // namespace quillora::engine
