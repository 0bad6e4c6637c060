#include "engine/services/TranslatorSettings.h"

#include "engine/config/ServiceSettings.h"
#include "quillora/Config.h"

namespace quillora::engine {

namespace {

class CConfigTranslatorSettings : public ITranslatorSettings {
public:
    explicit CConfigTranslatorSettings(CConfig& config) : m_config(config) {}

    std::u16string DetectUrl() const override { return m_config.GetProduct()->lanDetect; }
    std::u16string TranslateUrlPattern() const override {
        return m_config.GetProduct()->lanTranslate;
    }
    // The translators of one run ask from several threads at once: GetApiKey would write the
    // product's shared member.
    std::u16string ApiKey() const override { return m_config.GetProduct()->DecipheredApiKey(); }
    void EnsureApiKey() override {
        CProduct* product = m_config.GetProduct();
        if (product->GetApiKey().empty()) {
            product->SetApiKey(ServiceSettings().defaultApiKey);
            m_config.WriteProductFile();
        }
    }
    std::u16string AccessToken() const override { return m_config.GetLogin()->accessToken; }

private:
    CConfig& m_config;
};

}  // namespace

std::unique_ptr<ITranslatorSettings> TranslatorSettingsOf(CConfig& config) {
    return std::make_unique<CConfigTranslatorSettings>(config);
}

}  // namespace quillora::engine
