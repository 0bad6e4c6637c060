#pragma once

// Case-insensitive comparison of names that Windows compares by folding ASCII letters only:
// URL schemes, font faces, automation names, combo-box items. Letters beyond ASCII compare as
// they are, as the stand-ins' originals do.

#include <algorithm>
#include <string>
#include <string_view>

namespace quillora::text {

// The lower-case form of an ASCII capital; every other unit unchanged.
constexpr char16_t FoldAsciiCase(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The text with its ASCII capitals lower-cased.
inline std::u16string FoldAsciiCase(std::u16string_view text) {
    std::u16string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char16_t c) { return FoldAsciiCase(c); });
    return folded;
}

constexpr bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return FoldAsciiCase(x) == FoldAsciiCase(y); });
}

constexpr bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Orders as a sorted combo box does: by folded units, a prefix first.
constexpr bool LessIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t x, char16_t y) { return FoldAsciiCase(x) < FoldAsciiCase(y); });
}

}  // namespace quillora::text
