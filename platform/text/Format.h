#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Export.h"

namespace quillora::text {

// One argument of a printf-style format, captured with its type so that a conversion can never
// read past what the caller passed. Text is borrowed for the duration of the call only.
class FormatArg {
public:
    enum class Kind { kSigned, kUnsigned, kFloating, kWideText, kNarrowText };

    template <typename T>
    requires std::integral<T> || std::is_enum_v<T> FormatArg(T value)
        : m_bytes(sizeof(T)) {  // NOLINT(google-explicit-constructor)
        using Integer = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                    std::type_identity<T>>::type;
        if constexpr (std::is_signed_v<Integer>) {
            m_kind = Kind::kSigned;
            m_signed = static_cast<std::int64_t>(value);
        } else {
            m_kind = Kind::kUnsigned;
            m_unsigned = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(double value) : m_kind(Kind::kFloating), m_floating(value) {}
    FormatArg(const char16_t* value)
        : m_kind(Kind::kWideText), m_wide(value != nullptr ? value : u"(null)") {}
    FormatArg(std::u16string_view value) : m_kind(Kind::kWideText), m_wide(value) {}
    FormatArg(const std::u16string& value) : m_kind(Kind::kWideText), m_wide(value) {}
    // Narrow text is UTF-8.
    FormatArg(const char* value)
        : m_kind(Kind::kNarrowText), m_narrow(value != nullptr ? value : "(null)") {}
    FormatArg(std::string_view value) : m_kind(Kind::kNarrowText), m_narrow(value) {}
    FormatArg(const std::string& value) : m_kind(Kind::kNarrowText), m_narrow(value) {}

    Kind GetKind() const { return m_kind; }
    // Size in bytes of the integer the caller passed (negative values wrap to this width for
    // unsigned conversions, as printf does).
    std::size_t GetIntegerBytes() const { return m_bytes; }
    std::int64_t GetSigned() const { return m_signed; }
    std::uint64_t GetUnsigned() const { return m_unsigned; }
    double GetFloating() const { return m_floating; }
    std::u16string_view GetWideText() const { return m_wide; }
    std::string_view GetNarrowText() const { return m_narrow; }

private:
    Kind m_kind = Kind::kSigned;
    std::size_t m_bytes = 0;
    std::int64_t m_signed = 0;
    std::uint64_t m_unsigned = 0;
    double m_floating = 0.0;
    std::u16string_view m_wide;
    std::string_view m_narrow;
};

// Formats like swprintf: flags "-+ #0", width and precision (numbers or "*"), length modifiers
// (h and hh narrow integers, the others are accepted and ignored), conversions d i u o x X c s S
// f F e E g G a A and "%%". A conversion whose argument is missing is copied as it stands; an
// argument of another kind is shown as what it is (a number for %s, text for %d). Numbers always
// use "." as the decimal point. The result has no length limit.
QPLATFORM_API std::u16string FormatArgs(std::u16string_view format,
                                        std::span<const FormatArg> args);

// Type-safe printf for UTF-16: Format(u"%s>>%s", from, to), Format(u"%02X", byte).
template <typename... Args>
std::u16string Format(std::u16string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(format, list);
}

}  // namespace quillora::text
