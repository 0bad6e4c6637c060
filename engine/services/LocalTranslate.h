#pragma once

#include "quillora/Translate.h"

namespace quillora::engine {

// Converts between Simplified and Traditional Chinese on this machine; it translates nothing.
class CLocalTranslate : public ITranslate {
public:
    void DetectLanguage(const char16_t* text, char16_t* code) override;
    void SetParam(TransParam* param) override;
    void FreeResult(char16_t* result) override;
    char16_t* ConvertChinese(const char16_t* text, char16_t* out, int direction,
                             int* length) override;
    char16_t* TranslateWith(const char16_t* text, TransParam* param) override;
    int ReservedOperation(int value) override;
    char16_t* Translate(const char16_t* text) override;
    int GetErrorCode() override;
};

}  // namespace quillora::engine
