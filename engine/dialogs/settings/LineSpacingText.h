#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillora::engine {

// Line-spacing rules as the Style page lists them; 4 to 6 take a value.
inline constexpr int kRuleMinimum = 4;
inline constexpr int kRuleFixed = 5;
inline constexpr int kRuleMultiple = 6;

// True for the rules whose spacing needs a value (minimum, fixed, multiple).
bool RuleTakesValue(int rule);
// The value the setting field starts from for a rule: "12.0" points, "3" lines, else empty.
std::u16string DefaultSettingText(int rule);
// The spacing a typed text stands for, read like the C library's atof in the "C" locale (leading
// blanks, then the longest number prefix); nullopt when it reads as 0 or is not a finite float.
std::optional<float> ParseLineSpacing(std::u16string_view text);

}  // namespace quillora::engine
