#include "service/LanguageDetector.h"

#include <cld2/internal/lang_script.h>
#include <cld2/public/compact_lang_det.h>

namespace quillora::service {

std::string DetectLanguage(std::string_view utf8) {
    bool reliable = false;
    int validBytes = 0;
    const CLD2::Language language = CLD2::DetectLanguageCheckUTF8(
        utf8.data(), static_cast<int>(utf8.size()), true, &reliable, &validBytes);
    std::string code = CLD2::LanguageCode(language);
    // The catalogue has one Chinese; CLD2 tells the traditional script apart as zh-Hant.
    if (code.starts_with("zh")) {
        code = "zh";
    }
    return code;
}

}  // namespace quillora::service
