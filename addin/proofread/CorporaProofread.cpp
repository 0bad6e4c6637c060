#include "addin/proofread/CorporaProofread.h"

#include "addin/proofread/DialogProgress.h"
#include "addin/proofread/ProofreadStrings.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace quillora::addin {

std::u16string LiteralFindText(std::u16string_view source) {
    std::u16string text;
    text.reserve(source.size());
    for (const char16_t character : source) {
        text += character;
        if (character == u'^') {
            text += u'^';
        }
    }
    return text;
}

CCorporaProofread::CCorporaProofread(com::ComPtr<word::_Application> application)
    : CProofread(std::move(application)) {
    CConfig* config = CConfig::GetConfig();
    CCorporaLib* corpora = config->GetCorporaLib();
    const CProduct* product = config->GetProduct();
    corpora->SetApiLas(product->las);
    corpora->SetApiLasAdd(product->lasAdd);
    corpora->SetApiExportLas(product->exportLas);
    corpora->SetAuToken(config->GetLogin()->accessToken);
}

int CCorporaProofread::GetMarkColor() {
    return style->termColor;
}

void CCorporaProofread::Check(int mark, int wildcards) {
    const auto progress = OpenProgressWindow();
    CCorporaLib* corpora = CConfig::GetConfig()->GetCorporaLib();
    corpora->FetchAllItems();
    const int count = static_cast<int>(corpora->remoteList.size());
    progress->Begin(count, nullptr);
    const std::u16string progressText = win::ModuleResources().LoadString(kStringProcessing);
    const std::u16string details;
    int k = 0;
    for (const _Corpora& corpus : corpora->remoteList) {
        if (corpus.status == CCorporaLib::kEnabled && corpus.numItems < kMaxSearchedEntries) {
            for (const _CorporaItem& item : corpus.items) {
                // An empty text would match everywhere and nowhere.
                if (item.source.empty()) {
                    continue;
                }
                pattern = LiteralFindText(item.source);
                MarkMatches(mark, wildcards, nullptr);
            }
        }
        progress->Step(k, progressText.c_str(), details.c_str());
        ++k;
    }
    const std::u16string done = win::ModuleResources().LoadString(kStringDone);
    progress->Finish(count, done.c_str());
}

}  // namespace quillora::addin
