#include "engine/services/LocalTranslate.h"

#include <algorithm>
#include <optional>

#include "common/Guard.h"
#include "engine/services/ChineseConverter.h"

namespace quillora::engine {

void CLocalTranslate::DetectLanguage(const char16_t*, char16_t*) {}

void CLocalTranslate::SetParam(TransParam*) {}

void CLocalTranslate::FreeResult(char16_t*) {}

char16_t* CLocalTranslate::ConvertChinese(const char16_t* text, char16_t* out, int direction,
                                          int* length) {
    return quillora::RunGuarded("CLocalTranslate::ConvertChinese", nullptr, [&]() -> char16_t* {
        if (text == nullptr || (direction != 1 && direction != 2)) {
            return nullptr;
        }
        std::optional<std::u16string> converted = ConvertChineseScript(
            text, direction == 1 ? ChineseScript::Simplified : ChineseScript::Traditional);
        if (!converted) {
            return nullptr;
        }
        const int units = static_cast<int>(converted->size()) + 1;
        if (length != nullptr) {
            *length = units;
        }
        char16_t* target = out != nullptr ? out : new char16_t[units + 1]();
        std::copy_n(converted->c_str(), units, target);
        return target;
    });
}

char16_t* CLocalTranslate::TranslateWith(const char16_t*, TransParam*) {
    return nullptr;
}

int CLocalTranslate::ReservedOperation(int) {
    return 0;
}

char16_t* CLocalTranslate::Translate(const char16_t*) {
    return nullptr;
}

int CLocalTranslate::GetErrorCode() {
    return 0;
}

}  // namespace quillora::engine
