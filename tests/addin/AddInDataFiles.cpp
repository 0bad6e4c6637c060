#include "tests/addin/AddInDataFiles.h"

#include <fstream>

#include "platform/text/Convert.h"
#include "platform/win/Locale.h"
#include "quillora/Config.h"
#include "tests/addin/AddInEnvironment.h"

namespace quillora::addintest {

namespace {

// A catalogue with a language pair whose only domain is unknown to it, so that its domain list
// is empty, next to ordinary pairs.
constexpr char kCatalogue[] = R"({"translateConfig": {
    "languages": {"zh": "Simplified Chinese", "en": "English", "ja": "Japanese",
                  "fr": "French", "none": "Select"},
    "professions": {"common": "65535,Common domain", "news": "2,News media",
                    "it": "3,IT communication"},
    "lang_map": {"0x0004": "zh", "0x0009": "en", "0x0011": "ja", "0x000C": "fr",
                 "0x0000": "none"},
    "translates": [["zh", "ja", "common"], ["zh", "en", "common"], ["zh", "en", "news"],
                   ["en", "fr", "common"], ["en", "zh", "it"], ["en", "zh", "common"],
                   ["ja", "zh", "common"], ["fr", "en", "retired"]]
}})";

std::string ProductFile(const std::string& base) {
    return R"({"products": {"wordPlugin": {"name": "Quillora", "type": 1,
        "productVersion": "V2.0.1", "api": {
        "init": ")" +
           base + R"(/apis/uaa/v1/user/username/%s?password=%s",
        "login": ")" +
           base + R"(/apis/uaa/v2/login?username=%s&password=%s&appId=WEB-PLUGIN",
        "logout": ")" +
           base + R"(/lang-api/v1/lang",
        "user": ")" +
           base + R"(/apis/uaa/v1/users/profiles",
        "lanDetect": ")" +
           base + kDetectPath + R"(",
        "lanTranslate": ")" +
           base + R"(/mt-api/v1/%s/%s/translate",
        "update": ")" +
           base + R"(/apis/uaa/v1/applications/WEB-PLUGIN",
        "las": ")" +
           base + R"(/v1/usrs/t/las",
        "lasAdd": ")" +
           base + R"(/v1/las/%d/pairs",
        "exportLas": ")" +
           base + R"(/v1/las/%d/exports/txt"}}}})";
}

void WriteFile(const std::u16string& path, const std::string& content) {
    std::ofstream(text::Utf16ToUtf8(path), std::ios::binary) << content;
}

}  // namespace

void WriteAddInDataFiles(const std::string& serviceBaseUrl) {
    CConfig* config = CConfig::GetConfig();
    WriteFile(config->GetProductFilePath(), ProductFile(serviceBaseUrl));
    WriteFile(config->GetDictFilePath(win::kLangEnglishUS), kCatalogue);
    WriteFile(config->GetDictFilePath(win::kLangChinesePRC), kCatalogue);
}

}  // namespace quillora::addintest
