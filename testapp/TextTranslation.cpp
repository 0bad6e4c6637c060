#include "testapp/TextTranslation.h"

#include <memory>

#include "quillora/Config.h"
#include "quillora/FixedText.h"
#include "quillora/Translate.h"

namespace quillora::testapp {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// A translator created by the engine, given back to it when the last holder lets it go.
std::shared_ptr<ITranslate> NewOnlineTranslator() {
    return std::shared_ptr<ITranslate>(Trans_CreateTranslate(1), Trans_DeleteTranslate);
}

}  // namespace

std::u16string LimitSourceText(std::u16string_view text) {
    if (text.size() <= kMaxSourceLength) {
        return std::u16string(text);
    }
    std::size_t length = kMaxSourceLength;
    if (IsHighSurrogate(text[length - 1])) {
        --length;
    }
    return std::u16string(text.substr(0, length));
}

std::u16string TranslateIntoEnglish(const std::u16string& text) {
    // The files may have been changed by hand or by the engine-test menu since the start.
    CConfig* config = CConfig::GetConfig();
    config->ReadProductFile();
    config->ReadDictFile();

    std::shared_ptr<ITranslate> translator = NewOnlineTranslator();
    if (!translator) {
        return {};
    }
    char16_t detected[10] = {};
    translator->DetectLanguage(text.c_str(), detected);

    TransParam param{};
    engine::CopyToFixed(engine::FixedText(detected), param.fromCode, std::size(param.fromCode));
    engine::CopyToFixed(u"en", param.toCode, std::size(param.toCode));
    engine::CopyToFixed(u"common", param.professionCode, std::size(param.professionCode));
    param.options[0] = 1;
    param.options[1] = 1;
    param.options[2] = 1;
    translator->SetParam(&param);

    std::u16string translation;
    if (char16_t* result = translator->Translate(text.c_str())) {
        translation = result;
        translator->FreeResult(result);
    }
    return translation;
}

}  // namespace quillora::testapp
