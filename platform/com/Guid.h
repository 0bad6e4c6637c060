#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Export.h"

namespace quillora::com {

// A COM interface, class or type-library identity.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::array<std::uint8_t, 8> Data4;

    friend bool operator==(const GUID&, const GUID&) = default;
    friend auto operator<=>(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;

inline constexpr GUID GUID_NULL{};

namespace detail {

template <typename Char>
constexpr int HexDigit(Char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<int>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A' + 10);
    }
    return -1;
}

// Reads `digits` hex digits at `pos`; nullopt when one is not a hex digit.
template <typename Char>
constexpr std::optional<std::uint32_t> ReadHex(std::basic_string_view<Char> text, std::size_t pos,
                                               std::size_t digits) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = HexDigit(text[pos + i]);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

template <typename Char>
constexpr std::optional<GUID> ParseGuidText(std::basic_string_view<Char> text) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, 36);
    }
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
        text[23] != '-') {
        return std::nullopt;
    }
    const auto data1 = ReadHex(text, 0, 8);
    const auto data2 = ReadHex(text, 9, 4);
    const auto data3 = ReadHex(text, 14, 4);
    if (!data1 || !data2 || !data3) {
        return std::nullopt;
    }
    GUID guid{*data1, static_cast<std::uint16_t>(*data2), static_cast<std::uint16_t>(*data3), {}};
    constexpr std::size_t kByteOffsets[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto byte = ReadHex(text, kByteOffsets[i], 2);
        if (!byte) {
            return std::nullopt;
        }
        guid.Data4[i] = static_cast<std::uint8_t>(*byte);
    }
    return guid;
}

}  // namespace detail

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional, hex digits of either case).
constexpr std::optional<GUID> ParseGuid(std::u16string_view text) {
    return detail::ParseGuidText(text);
}
constexpr std::optional<GUID> ParseGuid(std::string_view text) {
    return detail::ParseGuidText(text);
}

// A GUID written in the source as text; a malformed literal does not compile.
consteval GUID GuidLiteral(std::string_view text) {
    const auto guid = ParseGuid(text);
    if (!guid) {
        throw "malformed GUID literal";
    }
    return *guid;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, as the registry stores class ids.
QPLATFORM_API std::u16string FormatGuid(const GUID& guid);

}  // namespace quillora::com
