#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillora::engine {

// Reading what the user typed into the corpus dialogs.

// The text without white space (ASCII and Unicode spaces) at either end.
std::u16string TrimWhiteSpace(std::u16string_view text);

// The decimal integer at the start of the text, after white space and an optional sign;
// trailing characters are ignored. nullopt when no digit was read or the number does not fit.
std::optional<int> ReadLeadingInteger(std::u16string_view text);

}  // namespace quillora::engine
