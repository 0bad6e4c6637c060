#include "addin/document/BlankText.h"

#include <algorithm>

namespace quillora::addin {

namespace {

bool IsLeadingFiller(char16_t c) {
    const bool whiteSpace = c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00A0' ||
                            c == u'\u3000' || (c >= u'\u2000' && c <= u'\u200B');
    return whiteSpace || (c >= u'\u0001' && c <= u'\u0008');
}

// Digits, punctuation, field and paragraph marks, and the letters that field codes leave behind.
bool IsBlankCharacter(char16_t c) {
    return c < u'\u0040' || c == u's' || c == u'{' || c == u'|';
}

}  // namespace

bool IsBlankText(std::u16string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsLeadingFiller);
    return std::all_of(first, text.end(), IsBlankCharacter);
}

bool IsBlankText(const char16_t* text) {
    return text == nullptr || IsBlankText(std::u16string_view(text));
}

}  // namespace quillora::addin
