#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/AbsWebTranslate.h"
#include "engine/services/TranslatorSettings.h"

namespace quillora::engine {

// The online translator: sends each text to the translation service of the product file and
// reads the translation back. A refused or failed request leaves its code in GetErrorCode.
class CNewTranslate : public CAbsWebTranslate {
public:
    // Takes the detection address from the settings and makes sure the product has an API key.
    explicit CNewTranslate(std::unique_ptr<ITranslatorSettings> settings);

    void DetectLanguage(const char16_t* text, char16_t* code) override;
    void SetParam(TransParam* param) override;
    void FreeResult(char16_t* result) override;
    char16_t* ConvertChinese(const char16_t* text, char16_t* out, int direction,
                             int* length) override;
    char16_t* TranslateWith(const char16_t* text, TransParam* param) override;
    int ReservedOperation(int value) override;
    char16_t* Translate(const char16_t* text) override;
    int GetErrorCode() override;

private:
    enum class Authorization { Send, Omit };

    // One request; the translation, or nothing with m_lastError telling why.
    std::optional<std::u16string> Attempt(std::u16string_view text);
    void AddServiceHeaders(Authorization authorization);

    std::unique_ptr<ITranslatorSettings> m_settings;
    std::u16string m_detectUrl;
    std::u16string m_translateUrl;
    std::string m_translateUrlBytes;
    TransParam* m_param = nullptr;
    int m_lastError = 0;
};

}  // namespace quillora::engine
