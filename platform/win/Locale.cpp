#include "platform/win/Locale.h"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace quillora::win {
namespace {

struct LanguageId {
    std::string_view code;
    LANGID id;
};

// Windows primary-language ids with the default sublanguage of each.
constexpr LanguageId kLanguages[] = {
    {"ar", 1025}, {"bg", 1026}, {"cs", 1029}, {"da", 1030}, {"de", 1031}, {"el", 1032},
    {"en", 1033}, {"es", 3082}, {"fi", 1035}, {"fr", 1036}, {"he", 1037}, {"hu", 1038},
    {"it", 1040}, {"ja", 1041}, {"ko", 1042}, {"nl", 1043}, {"nb", 1044}, {"no", 1044},
    {"pl", 1045}, {"pt", 2070}, {"ro", 1048}, {"ru", 1049}, {"sv", 1053}, {"th", 1054},
    {"tr", 1055}, {"uk", 1058}, {"vi", 1066}, {"fa", 1065}, {"ug", 1152}, {"zh", 2052},
    {"mn", 1104}, {"bo", 1105}, {"kk", 1087}, {"ky", 1088},
};

std::optional<LANGID> LanguageOfLocaleName(std::string_view name) {
    if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) {
        return std::nullopt;
    }
    std::string_view code = name.substr(0, name.find_first_of("_.@"));
    if (code == "zh") {
        // Taiwan, Hong Kong and Macao use the traditional-script Chinese ids.
        if (name.starts_with("zh_TW"))
            return LANGID{1028};
        if (name.starts_with("zh_HK"))
            return LANGID{3076};
        if (name.starts_with("zh_MO"))
            return LANGID{5124};
        if (name.starts_with("zh_SG"))
            return LANGID{4100};
        return kLangChinesePRC;
    }
    for (const LanguageId& language : kLanguages) {
        if (language.code == code) {
            return language.id;
        }
    }
    return std::nullopt;
}

// English locales whose dates are not written month first.
constexpr struct {
    std::string_view prefix;
    LANGID id;
} kEnglishRegions[] = {{"en_GB", 2057}, {"en_AU", 3081}, {"en_CA", 4105}, {"en_NZ", 5129},
                       {"en_IE", 6153}, {"en_ZA", 7177}, {"en_IN", 16393}};

enum class EnglishRegions { kIgnore, kDistinguish };

LANGID LanguageOfFirstVariable(std::initializer_list<const char*> variables,
                               EnglishRegions englishRegions) {
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        const std::string_view name(value);
        if (englishRegions == EnglishRegions::kDistinguish) {
            for (const auto& region : kEnglishRegions) {
                if (name.starts_with(region.prefix)) {
                    return region.id;
                }
            }
        }
        return LanguageOfLocaleName(name).value_or(kLangEnglishUS);
    }
    return kLangEnglishUS;
}

thread_local std::optional<LANGID> t_uiLanguage;
thread_local std::optional<LANGID> t_locale;

}  // namespace

LANGID GetUserDefaultUILanguage() {
    return LanguageOfFirstVariable({"LC_ALL", "LC_MESSAGES", "LANG"}, EnglishRegions::kIgnore);
}

LANGID GetUserDefaultLCID() {
    return LanguageOfFirstVariable({"LC_ALL", "LC_TIME", "LANG"}, EnglishRegions::kDistinguish);
}

LANGID GetThreadUILanguage() {
    return t_uiLanguage.value_or(GetUserDefaultUILanguage());
}

void SetThreadUILanguage(LANGID language) {
    t_uiLanguage = language;
}

LANGID GetThreadLocale() {
    return t_locale.value_or(GetUserDefaultUILanguage());
}

void SetThreadLocale(LANGID locale) {
    t_locale = locale;
}

}  // namespace quillora::win
