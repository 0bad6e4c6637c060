#pragma once

#include <string>
#include <string_view>
#include <vector>

// The choices of a drop-down list kept as one string, separated by ";"; empty pieces are dropped.
std::vector<std::u16string> SplitChoiceList(std::u16string_view text);
