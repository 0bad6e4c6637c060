#pragma once

#include <memory>
#include <string>

class CConfig;

namespace quillora::engine {

// What the online translator needs from the configuration, and no more. It is asked at the
// moment of use, so a sign-in or a product file read after the translator was made still counts.
class ITranslatorSettings {
public:
    virtual ~ITranslatorSettings() = default;

    // The language-detection address.
    virtual std::u16string DetectUrl() const = 0;
    // The translation address pattern; its two %s take the domain code and "from-to".
    virtual std::u16string TranslateUrlPattern() const = 0;
    // The product's API key.
    virtual std::u16string ApiKey() const = 0;
    // Gives a product without an API key the default one and saves the product file.
    virtual void EnsureApiKey() = 0;
    // The signed-in account's access token; empty when signed out.
    virtual std::u16string AccessToken() const = 0;
};

// The translator settings held by a configuration object, which must outlive them.
std::unique_ptr<ITranslatorSettings> TranslatorSettingsOf(CConfig& config);

}  // namespace quillora::engine
