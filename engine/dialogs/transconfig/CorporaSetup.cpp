#include "engine/dialogs/transconfig/CorporaSetup.h"

#include "quillora/Config.h"

namespace quillora::engine {

CCorporaLib* PrepareCorporaLib() {
    CConfig* config = CConfig::GetConfig();
    const CProduct* product = config->GetProduct();
    CCorporaLib* corpora = config->GetCorporaLib();
    corpora->SetApiLas(product->las);
    corpora->SetApiLasAdd(product->lasAdd);
    corpora->SetApiExportLas(product->exportLas);
    corpora->SetAuToken(config->GetLogin()->accessToken);
    return corpora;
}

std::optional<std::u16string> LanguagePairText(const CTranslateConfig& catalogue,
                                               const _Corpora& corpus) {
    const CSupportLanguage* source = catalogue.GetLanguage(corpus.srcLang);
    const CSupportLanguage* target = catalogue.GetLanguage(corpus.tgtLang);
    if (source == nullptr || target == nullptr) {
        return std::nullopt;
    }
    return source->GetName() + u">>" + target->GetName();
}

}  // namespace quillora::engine
