#pragma once

#include <cstdint>

#include "platform/Export.h"

namespace quillora::win {

using LANGID = std::uint16_t;

inline constexpr LANGID kLangEnglishUS = 1033;
inline constexpr LANGID kLangChinesePRC = 2052;

// The user's default UI language, from LC_ALL, LC_MESSAGES or LANG (zh_* is 2052, en_* 1033,
// other languages their Windows ids); 1033 when none is set or it is "C"/"POSIX".
QPLATFORM_API LANGID GetUserDefaultUILanguage();

// The user's default locale (formats of dates and numbers), from LC_ALL, LC_TIME or LANG; English
// regions other than the United States get their own ids (en_GB is 2057), since they write dates
// day first. 1033 when none is set or it is "C"/"POSIX".
QPLATFORM_API LANGID GetUserDefaultLCID();

// The calling thread's UI language; resource lookups take texts in it. Until a thread sets one
// it is the user's default UI language.
QPLATFORM_API LANGID GetThreadUILanguage();
QPLATFORM_API void SetThreadUILanguage(LANGID language);

// The calling thread's locale (formats of dates and numbers); defaults like the UI language.
QPLATFORM_API LANGID GetThreadLocale();
QPLATFORM_API void SetThreadLocale(LANGID locale);

}  // namespace quillora::win
