#include "platform/text/Format.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/text/Convert.h"

namespace quillora::text {
namespace {

// One parsed conversion: "%-08.3lld" gives flags "-0", width 8, precision 3, conversion 'd'.
struct Directive {
    std::string flags;
    int width = -1;
    int precision = -1;
    int narrowing = 0;  // 1 for h, 2 for hh
    char conversion = 0;
};

bool IsIntegerConversion(char c) {
    return c == 'd' || c == 'i' || c == 'u' || c == 'o' || c == 'x' || c == 'X' || c == 'c';
}

bool IsFloatingConversion(char c) {
    return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a' ||
           c == 'A';
}

bool IsTextConversion(char c) {
    return c == 's' || c == 'S';
}

// The C library's number formatting, always in the "C" locale so that a process locale with a
// decimal comma cannot change what we write.
class CNumericLocale {
public:
    CNumericLocale() : m_locale(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {}
    ~CNumericLocale() {
        if (m_locale != static_cast<locale_t>(0)) {
            freelocale(m_locale);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

    locale_t Get() const { return m_locale; }

private:
    locale_t m_locale;
};

template <typename Value>
std::string PrintNumber(const Directive& directive, const char* length, char conversion,
                        Value value) {
    std::string pattern = "%" + directive.flags;
    if (directive.width >= 0) {
        pattern += std::to_string(directive.width);
    }
    if (directive.precision >= 0) {
        pattern += "." + std::to_string(directive.precision);
    }
    pattern += length;
    pattern += conversion;

    static const CNumericLocale cLocale;
    const locale_t previous = uselocale(cLocale.Get());
    std::string out(64, '\0');
    int written = std::snprintf(out.data(), out.size(), pattern.c_str(), value);
    if (written >= static_cast<int>(out.size())) {
        out.resize(static_cast<std::size_t>(written) + 1);
        written = std::snprintf(out.data(), out.size(), pattern.c_str(), value);
    }
    uselocale(previous);
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return out;
}

std::u16string Widen(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

std::uint64_t WrapToWidth(std::int64_t value, std::size_t bytes) {
    auto bits = static_cast<std::uint64_t>(value);
    return bytes >= 8 ? bits : bits & ((std::uint64_t{1} << (bytes * 8)) - 1);
}

void AppendPadded(std::u16string& out, std::u16string_view text, const Directive& directive) {
    if (directive.precision >= 0 && text.size() > static_cast<std::size_t>(directive.precision)) {
        text = text.substr(0, static_cast<std::size_t>(directive.precision));
    }
    const std::size_t padding =
        directive.width > static_cast<int>(text.size()) ? directive.width - text.size() : 0;
    const bool left = directive.flags.find('-') != std::string::npos;
    if (!left) {
        out.append(padding, u' ');
    }
    out.append(text);
    if (left) {
        out.append(padding, u' ');
    }
}

void AppendCodePoint(std::u16string& out, std::uint64_t value, const Directive& directive) {
    std::u16string unit;
    if (value > 0xFFFF && value <= 0x10FFFF) {
        value -= 0x10000;
        unit = {static_cast<char16_t>(0xD800 + (value >> 10)),
                static_cast<char16_t>(0xDC00 + (value & 0x3FF))};
    } else {
        unit = std::u16string(1, static_cast<char16_t>(value));
    }
    Directive noPrecision = directive;
    noPrecision.precision = -1;
    AppendPadded(out, unit, noPrecision);
}

// A decimal conversion with no flag, width or precision.
bool IsPlainDecimal(const Directive& directive) {
    return directive.flags.empty() && directive.width < 0 && directive.precision < 0 &&
           (directive.conversion == 'd' || directive.conversion == 'i' ||
            directive.conversion == 'u');
}

void AppendInteger(std::u16string& out, const Directive& directive, const FormatArg& arg) {
    const bool isSigned = directive.conversion == 'd' || directive.conversion == 'i';
    std::int64_t asSigned = 0;
    std::uint64_t asUnsigned = 0;
    switch (arg.GetKind()) {
        case FormatArg::Kind::kSigned:
            asSigned = arg.GetSigned();
            asUnsigned = WrapToWidth(asSigned, arg.GetIntegerBytes());
            break;
        case FormatArg::Kind::kUnsigned:
            asUnsigned = arg.GetUnsigned();
            asSigned = static_cast<std::int64_t>(asUnsigned);
            break;
        default: {
            // A number of the other kind is shown by its integer part.
            const double value = arg.GetFloating();
            asSigned = std::isfinite(value) && std::fabs(value) < 9.2e18
                           ? static_cast<std::int64_t>(value)
                           : 0;
            asUnsigned = static_cast<std::uint64_t>(asSigned);
            break;
        }
    }
    if (directive.narrowing == 1) {
        asSigned = static_cast<std::int16_t>(asSigned);
        asUnsigned = static_cast<std::uint16_t>(asUnsigned);
    } else if (directive.narrowing == 2) {
        asSigned = static_cast<std::int8_t>(asSigned);
        asUnsigned = static_cast<std::uint8_t>(asUnsigned);
    }
    if (directive.conversion == 'c') {
        AppendCodePoint(out, asUnsigned, directive);
        return;
    }
    // An unsigned value above the signed range stays positive under %d.
    const bool showUnsigned =
        !isSigned ||
        (arg.GetKind() == FormatArg::Kind::kUnsigned &&
         asUnsigned > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (IsPlainDecimal(directive)) {
        // The common "%d" needs neither a pattern nor the C library's locale switch.
        std::array<char, 24> digits{};
        char* const first = digits.data();
        char* const last = first + digits.size();
        char* const end = showUnsigned ? std::to_chars(first, last, asUnsigned).ptr
                                       : std::to_chars(first, last, asSigned).ptr;
        out.append(first, end);
        return;
    }
    if (showUnsigned) {
        const char conversion = isSigned ? 'u' : directive.conversion;
        out += Widen(
            PrintNumber(directive, "ll", conversion, static_cast<unsigned long long>(asUnsigned)));
    } else {
        out += Widen(
            PrintNumber(directive, "ll", directive.conversion, static_cast<long long>(asSigned)));
    }
}

void AppendFloating(std::u16string& out, const Directive& directive, const FormatArg& arg) {
    double value = arg.GetFloating();
    if (arg.GetKind() == FormatArg::Kind::kSigned) {
        value = static_cast<double>(arg.GetSigned());
    } else if (arg.GetKind() == FormatArg::Kind::kUnsigned) {
        value = static_cast<double>(arg.GetUnsigned());
    }
    out += Widen(PrintNumber(directive, "", directive.conversion, value));
}

void AppendArgument(std::u16string& out, Directive directive, const FormatArg& arg) {
    const FormatArg::Kind kind = arg.GetKind();
    if (kind == FormatArg::Kind::kWideText) {
        AppendPadded(out, arg.GetWideText(), directive);
    } else if (kind == FormatArg::Kind::kNarrowText) {
        AppendPadded(out, Utf8ToUtf16(arg.GetNarrowText()), directive);
    } else if (IsTextConversion(directive.conversion)) {
        // A number where text was expected is written as a number.
        directive.precision = -1;
        directive.conversion = kind == FormatArg::Kind::kFloating ? 'g' : 'd';
        AppendArgument(out, directive, arg);
    } else if (IsFloatingConversion(directive.conversion)) {
        AppendFloating(out, directive, arg);
    } else {
        AppendInteger(out, directive, arg);
    }
}

// Reads a run of decimal digits at `pos`; -1 when there is none.
int ReadNumber(std::u16string_view format, std::size_t& pos) {
    int value = -1;
    while (pos < format.size() && format[pos] >= u'0' && format[pos] <= u'9') {
        const int digit = format[pos] - u'0';
        value = value < 0 ? digit : std::min(value * 10 + digit, 1 << 20);
        ++pos;
    }
    return value;
}

// Takes an integer argument for "*"; false when the next argument is not an integer.
bool TakeStar(std::span<const FormatArg> args, std::size_t& next, int& value) {
    if (next >= args.size() || (args[next].GetKind() != FormatArg::Kind::kSigned &&
                                args[next].GetKind() != FormatArg::Kind::kUnsigned)) {
        return false;
    }
    const FormatArg& arg = args[next++];
    const std::int64_t raw = arg.GetKind() == FormatArg::Kind::kSigned
                                 ? arg.GetSigned()
                                 : static_cast<std::int64_t>(arg.GetUnsigned());
    value = static_cast<int>(std::clamp<std::int64_t>(raw, -(1 << 20), 1 << 20));
    return true;
}

// Parses the conversion that starts after the '%' at `pos` and takes its arguments. On success
// `pos` is past the conversion letter; false leaves the text to be copied literally.
bool ParseSpec(std::u16string_view format, std::size_t& pos, std::span<const FormatArg> args,
               std::size_t& next, Directive& directive) {
    while (pos < format.size() &&
           std::u16string_view(u"-+ #0").find(format[pos]) != std::u16string_view::npos) {
        directive.flags += static_cast<char>(format[pos++]);
    }
    if (pos < format.size() && format[pos] == u'*') {
        ++pos;
        if (!TakeStar(args, next, directive.width)) {
            return false;
        }
        if (directive.width < 0) {
            // A negative width from the arguments means left alignment.
            directive.flags += '-';
            directive.width = -directive.width;
        }
    } else {
        directive.width = ReadNumber(format, pos);
    }
    if (pos < format.size() && format[pos] == u'.') {
        ++pos;
        if (pos < format.size() && format[pos] == u'*') {
            ++pos;
            if (!TakeStar(args, next, directive.precision)) {
                return false;
            }
            directive.precision = std::max(directive.precision, -1);
        } else {
            directive.precision = std::max(ReadNumber(format, pos), 0);
        }
    }
    for (std::u16string_view length :
         {u"I64", u"I32", u"hh", u"ll", u"h", u"l", u"L", u"z", u"j", u"t", u"w", u"I"}) {
        if (format.substr(pos).starts_with(length)) {
            directive.narrowing = length == u"h" ? 1 : length == u"hh" ? 2 : 0;
            pos += length.size();
            break;
        }
    }
    if (pos >= format.size()) {
        return false;
    }
    const char16_t conversion = format[pos];
    if (conversion > 0x7F || !(IsIntegerConversion(static_cast<char>(conversion)) ||
                               IsFloatingConversion(static_cast<char>(conversion)) ||
                               IsTextConversion(static_cast<char>(conversion)))) {
        return false;
    }
    directive.conversion = static_cast<char>(conversion);
    ++pos;
    return next < args.size();
}

}  // namespace

std::u16string FormatArgs(std::u16string_view format, std::span<const FormatArg> args) {
    std::u16string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t next = 0;
    std::size_t pos = 0;
    while (pos < format.size()) {
        const std::size_t percent = format.find(u'%', pos);
        if (percent == std::u16string_view::npos) {
            out.append(format.substr(pos));
            break;
        }
        out.append(format.substr(pos, percent - pos));
        if (percent + 1 < format.size() && format[percent + 1] == u'%') {
            out.push_back(u'%');
            pos = percent + 2;
            continue;
        }
        std::size_t end = percent + 1;
        std::size_t taken = next;
        Directive directive;
        if (ParseSpec(format, end, args, taken, directive)) {
            AppendArgument(out, directive, args[taken]);
            next = taken + 1;
        } else {
            // Keep what could not be converted, so that a missing argument shows in the text.
            out.append(format.substr(percent, end - percent));
        }
        pos = end;
    }
    return out;
}

}  // namespace quillora::text
