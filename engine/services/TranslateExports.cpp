#include "common/Guard.h"
#include "engine/services/LocalTranslate.h"
#include "engine/services/NewTranslate.h"
#include "engine/services/TranslatorSettings.h"
#include "quillora/Config.h"
#include "quillora/Translate.h"

using quillora::engine::CLocalTranslate;
using quillora::engine::CNewTranslate;
using quillora::engine::TranslatorSettingsOf;

namespace {

constexpr int kLocalTranslator = 2;

// Translators made through the exports read the process-wide configuration.
ITranslate* NewOnlineTranslator() {
    return new CNewTranslate(TranslatorSettingsOf(*CConfig::GetConfig()));
}

}  // namespace

ITranslate* Trans_NewTranslate() {
    return quillora::RunGuarded(__func__, nullptr,
                                [&]() -> ITranslate* { return NewOnlineTranslator(); });
}

ITranslate* Trans_CreateTranslate(int kind) {
    return quillora::RunGuarded(__func__, nullptr, [&]() -> ITranslate* {
        if (kind == kLocalTranslator) {
            return new CLocalTranslate();
        }
        return NewOnlineTranslator();
    });
}

void Trans_DeleteTranslate(ITranslate* translator) {
    quillora::RunGuarded(__func__, [&] { delete translator; });
}
