#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Export.h"

namespace quillora::text {

// Code-page numbers as Windows names them.
inline constexpr unsigned kCpAcp = 0;  // the process's "ANSI" code page setting
inline constexpr unsigned kCpUtf8 = 65001;
inline constexpr unsigned kCpGbk = 936;
inline constexpr unsigned kCpWestern = 1252;

// UTF-8 to UTF-16; malformed sequences become U+FFFD, as the Windows conversion does.
QPLATFORM_API std::u16string Utf8ToUtf16(std::string_view utf8);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
QPLATFORM_API std::string Utf16ToUtf8(std::u16string_view utf16);

// The "ANSI" code page of the process (UTF-8 unless set otherwise, like a Windows program with a
// UTF-8 code-page manifest). 936 or 1252 read files written on such Windows systems.
QPLATFORM_API unsigned GetAnsiCodePage();
QPLATFORM_API void SetAnsiCodePage(unsigned codePage);

// Bytes in a code page (kCpAcp meaning the ANSI setting) to UTF-16 and back.
QPLATFORM_API std::u16string MultiByteToWide(std::string_view bytes, unsigned codePage);
QPLATFORM_API std::string WideToMultiByte(std::u16string_view text, unsigned codePage);

// A zero-terminated text in a buffer of its own; length excludes the terminator.
template <typename Char>
struct OwnedText {
    std::unique_ptr<Char[]> text;
    int length = 0;
};

// Bytes in a code page to a new zero-terminated UTF-16 buffer of length + 1 characters;
// byteCount -1 reads up to the terminating zero. A null input gives a null buffer.
QPLATFORM_API OwnedText<char16_t> ToWide(const char* bytes, int byteCount, unsigned codePage);
// UTF-16 to a new zero-terminated byte buffer in a code page; charCount -1 reads up to the zero.
QPLATFORM_API OwnedText<char> ToMultiByte(const char16_t* text, int charCount, unsigned codePage);
// UTF-16 to UTF-8, for what goes over HTTP; charCount -1 reads up to the zero.
QPLATFORM_API std::string ToUtf8(const char16_t* text, int charCount = -1);
// Zero-terminated text in the ANSI code page to UTF-16 (null gives an empty text).
QPLATFORM_API std::u16string AnsiToCString(const char* text);
// UTF-16 to the ANSI code page.
QPLATFORM_API std::string CStringToAnsi(std::u16string_view text);

}  // namespace quillora::text
