#include "platform/text/Convert.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace quillora::text {
namespace {

std::atomic<unsigned> g_ansiCodePage{kCpUtf8};

unsigned Resolve(unsigned codePage) {
    return codePage == kCpAcp ? g_ansiCodePage.load() : codePage;
}

std::string IcuName(unsigned codePage) {
    switch (codePage) {
        case kCpUtf8:
            return "UTF-8";
        case kCpGbk:
            return "windows-936";
        default:
            return "windows-" + std::to_string(codePage);
    }
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr OpenConverter(unsigned codePage) {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(IcuName(codePage).c_str(), &status));
    if (U_FAILURE(status)) {
        return nullptr;
    }
    return converter;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    std::u16string out(utf8.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
        return {};
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    std::string out(utf16.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf16.data(),
                       static_cast<int32_t>(utf16.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
        return {};
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

unsigned GetAnsiCodePage() {
    return g_ansiCodePage.load();
}

void SetAnsiCodePage(unsigned codePage) {
    g_ansiCodePage.store(codePage == kCpAcp ? kCpUtf8 : codePage);
}

std::u16string MultiByteToWide(std::string_view bytes, unsigned codePage) {
    codePage = Resolve(codePage);
    if (codePage == kCpUtf8) {
        return Utf8ToUtf16(bytes);
    }
    if (bytes.empty()) {
        return {};
    }
    ConverterPtr converter = OpenConverter(codePage);
    if (!converter) {
        return {};
    }
    std::u16string out(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_toUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                                   bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) {
        return {};
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string WideToMultiByte(std::u16string_view text, unsigned codePage) {
    codePage = Resolve(codePage);
    if (codePage == kCpUtf8) {
        return Utf16ToUtf8(text);
    }
    if (text.empty()) {
        return {};
    }
    ConverterPtr converter = OpenConverter(codePage);
    if (!converter) {
        return {};
    }
    // Characters the code page lacks become "?", as the Windows conversion's default character.
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(converter.get(), "?", 1, &status);
    std::string out(text.size() * 4 + 1, '\0');
    status = U_ZERO_ERROR;
    int32_t length = ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                                     text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) {
        return {};
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

namespace {

template <typename Char>
std::basic_string_view<Char> CountedView(const Char* text, int count) {
    if (text == nullptr) {
        return {};
    }
    return count < 0 ? std::basic_string_view<Char>(text)
                     : std::basic_string_view<Char>(text, static_cast<std::size_t>(count));
}

template <typename Char>
OwnedText<Char> CopyToBuffer(std::basic_string_view<Char> converted) {
    OwnedText<Char> owned;
    owned.length = static_cast<int>(converted.size());
    owned.text = std::make_unique<Char[]>(converted.size() + 1);  // zero-filled
    std::copy(converted.begin(), converted.end(), owned.text.get());
    return owned;
}

}  // namespace

OwnedText<char16_t> ToWide(const char* bytes, int byteCount, unsigned codePage) {
    if (bytes == nullptr) {
        return {};
    }
    const std::u16string wide = MultiByteToWide(CountedView(bytes, byteCount), codePage);
    return CopyToBuffer(std::u16string_view(wide));
}

OwnedText<char> ToMultiByte(const char16_t* text, int charCount, unsigned codePage) {
    if (text == nullptr) {
        return {};
    }
    const std::string bytes = WideToMultiByte(CountedView(text, charCount), codePage);
    return CopyToBuffer(std::string_view(bytes));
}

std::string ToUtf8(const char16_t* text, int charCount) {
    return Utf16ToUtf8(CountedView(text, charCount));
}

std::u16string AnsiToCString(const char* text) {
    return MultiByteToWide(CountedView(text, -1), kCpAcp);
}

std::string CStringToAnsi(std::u16string_view text) {
    return WideToMultiByte(text, kCpAcp);
}

}  // namespace quillora::text
