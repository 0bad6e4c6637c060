#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Translating a text the way the test program does: detect its language, translate into English.
namespace quillora::testapp {

// The most characters the source box hands to a translation.
inline constexpr std::size_t kMaxSourceLength = 1024;

// The first kMaxSourceLength characters of the text; a surrogate pair cut in half at the limit is
// left out whole, so the service never receives half a character.
std::u16string LimitSourceText(std::u16string_view text);

// Reads the product and catalogue files again, detects the text's language with a new online
// translator and translates the text into English in the common domain. The translation is
// empty when the translator returned nothing.
std::u16string TranslateIntoEnglish(const std::u16string& text);

}  // namespace quillora::testapp
