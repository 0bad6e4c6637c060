#pragma once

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

}  // namespace quillora::text
