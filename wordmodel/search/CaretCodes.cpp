#include "wordmodel/search/CaretCodes.h"

#include <string>

#include "platform/text/CaseFold.h"
#include "platform/text/Convert.h"

namespace quillora::wordmodel {

namespace {

CaretCode Character(char32_t c) {
    return {CaretKind::Character, c};
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// "^nnn" (a character code), "^0nnn" (a code in the Windows Latin-1 code page) and "^unnnn"
// (a Unicode code point, decimal).
CaretCode ReadNumericCode(std::u16string_view text, std::size_t& index, bool unicode) {
    const bool ansi = !unicode && text[index] == u'0';
    const std::size_t maxDigits = unicode ? 7 : (ansi ? 4 : 3);
    std::size_t digits = 0;
    std::uint32_t value = 0;
    while (index < text.size() && digits < maxDigits && IsDigit(text[index])) {
        value = value * 10 + static_cast<std::uint32_t>(text[index] - u'0');
        ++index;
        ++digits;
    }
    if (digits == 0 || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    if (ansi) {
        if (value > 0xFF) {
            return {};
        }
        const std::string byte(1, static_cast<char>(value));
        const std::u16string wide = text::MultiByteToWide(byte, text::kCpWestern);
        return wide.size() == 1 ? Character(wide[0]) : CaretCode{};
    }
    return Character(value);
}

}  // namespace

CaretCode ReadCaretCode(std::u16string_view text, std::size_t& index, CaretBox box) {
    ++index;  // the caret
    if (index >= text.size()) {
        return {};
    }
    const char16_t code = text[index];
    if (IsDigit(code)) {
        return ReadNumericCode(text, index, false);
    }
    ++index;
    const char16_t lower = text::FoldAsciiCase(code);
    if (lower == u'u') {
        return ReadNumericCode(text, index, true);
    }
    const bool plainFind = box == CaretBox::FindPlain;
    const bool replace = box == CaretBox::Replace;
    switch (lower) {
        case u'^':
            return Character(u'^');
        case u't':
            return Character(u'\t');
        case u'l':
            return Character(kLineBreak);
        case u'n':
            return Character(kColumnBreak);
        case u'm':
            return Character(kPageBreak);
        case u's':
            return Character(0x00A0);
        case u'~':
            return Character(kNonBreakingHyphen);
        case u'-':
            return Character(kOptionalHyphen);
        case u'+':
            return Character(0x2014);
        case u'=':
            return Character(0x2013);
        // Word refuses "^p" with wildcards: there a paragraph mark is "^13".
        case u'p':
            return box == CaretBox::FindWildcards ? CaretCode{} : Character(kParagraphMark);
        case u'?':
            return plainFind ? CaretCode{CaretKind::AnyCharacter} : CaretCode{};
        case u'#':
            return plainFind ? CaretCode{CaretKind::AnyDigit} : CaretCode{};
        case u'$':
            return plainFind ? CaretCode{CaretKind::AnyLetter} : CaretCode{};
        case u'w':
            return plainFind ? CaretCode{CaretKind::WhiteSpace} : CaretCode{};
        case u'&':
            return replace ? CaretCode{CaretKind::FoundText} : CaretCode{};
        default:
            return {};
    }
}

}  // namespace quillora::wordmodel
