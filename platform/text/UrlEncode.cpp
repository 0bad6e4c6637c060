#include "platform/text/UrlEncode.h"

#include "platform/text/Convert.h"

namespace quillora::text {
namespace {

bool IsAsciiAlphanumeric(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsWhiteSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::u16string UrlEncode(std::u16string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char byte : CStringToAnsi(text)) {
        const auto c = static_cast<unsigned char>(byte);
        if (IsAsciiAlphanumeric(c)) {
            encoded.push_back(byte);
        } else if (IsWhiteSpace(c)) {
            encoded.push_back('+');
        } else {
            encoded.push_back('%');
            encoded.push_back(kHexDigits[c >> 4]);
            encoded.push_back(kHexDigits[c & 0x0F]);
        }
    }
    return AnsiToCString(encoded.c_str());
}

}  // namespace quillora::text
