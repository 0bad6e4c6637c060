#include "engine/dialogs/transconfig/DialogText.h"

#include <limits>

namespace quillora::engine {

namespace {

bool IsWhiteSpace(char16_t c) {
    switch (c) {
        case u' ':
        case u'\t':
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case u'\u0085':
        case u'\u00A0':
        case u'\u1680':
        case u'\u2028':
        case u'\u2029':
        case u'\u202F':
        case u'\u205F':
        case u'\u3000':
            return true;
        default:
            return c >= u'\u2000' && c <= u'\u200A';
    }
}

}  // namespace

std::u16string TrimWhiteSpace(std::u16string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first])) {
        ++first;
    }
    while (last > first && IsWhiteSpace(text[last - 1])) {
        --last;
    }
    return std::u16string(text.substr(first, last - first));
}

std::optional<int> ReadLeadingInteger(std::u16string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsWhiteSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    // Accumulated as a negative number so that the smallest int fits too.
    long long value = 0;
    bool digits = false;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        digits = true;
        value = value * 10 - (text[at] - u'0');
        if (value < std::numeric_limits<int>::min()) {
            return std::nullopt;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

}  // namespace quillora::engine
