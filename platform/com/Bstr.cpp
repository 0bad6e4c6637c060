#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace quillora::com {

namespace {

constexpr std::size_t kPrefixBytes = sizeof(std::uint32_t);

unsigned char* BlockOf(BSTR text) {
    return reinterpret_cast<unsigned char*>(text) - kPrefixBytes;
}

}  // namespace

BSTR SysAllocStringLen(const char16_t* text, std::uint32_t length) {
    constexpr std::uint32_t kMaxLength =
        (std::numeric_limits<std::uint32_t>::max() - kPrefixBytes - sizeof(char16_t)) /
        sizeof(char16_t);
    if (length > kMaxLength) {
        return nullptr;
    }
    const std::uint32_t byteLength = length * static_cast<std::uint32_t>(sizeof(char16_t));
    auto* block =
        static_cast<unsigned char*>(std::malloc(kPrefixBytes + byteLength + sizeof(char16_t)));
    if (block == nullptr) {
        return nullptr;
    }
    std::memcpy(block, &byteLength, kPrefixBytes);
    auto* chars = reinterpret_cast<char16_t*>(block + kPrefixBytes);
    if (text != nullptr) {
        std::memcpy(chars, text, byteLength);
    } else {
        std::memset(chars, 0, byteLength);
    }
    chars[length] = u'\0';
    return chars;
}

BSTR SysAllocString(const char16_t* text) {
    if (text == nullptr) {
        return nullptr;
    }
    return SysAllocStringLen(text,
                             static_cast<std::uint32_t>(std::char_traits<char16_t>::length(text)));
}

void SysFreeString(BSTR text) {
    if (text != nullptr) {
        std::free(BlockOf(text));
    }
}

std::uint32_t SysStringByteLen(BSTR text) {
    if (text == nullptr) {
        return 0;
    }
    std::uint32_t byteLength = 0;
    std::memcpy(&byteLength, BlockOf(text), kPrefixBytes);
    return byteLength;
}

std::uint32_t SysStringLen(BSTR text) {
    return SysStringByteLen(text) / static_cast<std::uint32_t>(sizeof(char16_t));
}

}  // namespace quillora::com
