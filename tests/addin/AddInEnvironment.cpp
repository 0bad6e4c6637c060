#include "tests/addin/AddInEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/com/InprocServer.h"
#include "platform/text/Convert.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/win/Locale.h"
#include "quillora/Config.h"
#include "tests/support/TempDataFolder.h"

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

class CAddInEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_folder = std::make_unique<testsupport::CTempDataFolder>();
        m_registry = m_folder->Path() / "registry.json";
        ::setenv("QUILLORA_REGISTRY_FILE", m_registry.c_str(), 1);
        // Window tests ask for real windows; every other test plays the user in memory.
        if (std::string_view(std::getenv("QUILLORA_UI_BACKEND") ? std::getenv("QUILLORA_UI_BACKEND")
                                                                : "") != "wx") {
            ui::headless::UseHeadlessBackend();
        }
        m_service = std::make_unique<testsupport::CFakeService>();
        CConfig* config = CConfig::GetConfig();
        WriteFile(config->GetProductFilePath(), ProductFile(m_service->BaseUrl()));
        WriteFile(config->GetDictFilePath(win::kLangEnglishUS), kCatalogue);
        WriteFile(config->GetDictFilePath(win::kLangChinesePRC), kCatalogue);
        RegisterAddIn();
    }
    void TearDown() override {
        m_service.reset();
        ::unsetenv("QUILLORA_REGISTRY_FILE");
        m_folder.reset();
    }

    std::unique_ptr<testsupport::CTempDataFolder> m_folder;
    std::filesystem::path m_registry;
    std::unique_ptr<testsupport::CFakeService> m_service;
};

CAddInEnvironment* const g_environment =
    static_cast<CAddInEnvironment*>(::testing::AddGlobalTestEnvironment(new CAddInEnvironment));

}  // namespace

testsupport::CFakeService& Service() {
    return *g_environment->m_service;
}

const std::filesystem::path& DataFolder() {
    return g_environment->m_folder->Path();
}

const std::filesystem::path& RegistryFile() {
    return g_environment->m_registry;
}

void RegisterAddIn() {
    ASSERT_EQ(com::RegisterServer(QUILLORA_ADDIN_U16, com::RegistrarMode::Register), com::S_OK);
}

void SignIn(const std::u16string& name) {
    CLogin* login = CConfig::GetConfig()->GetLogin();
    login->name = name;
    login->loginStatus = 0;
}

void SignOut() {
    CConfig::GetConfig()->GetLogin()->DoLogout();
}

}  // namespace quillora::addintest
