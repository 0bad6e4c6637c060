#include "tests/addin/AddInEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/com/InprocServer.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/win/Locale.h"
#include "quillora/Config.h"
#include "tests/addin/AddInDataFiles.h"
#include "tests/support/TempDataFolder.h"

namespace quillora::addintest {
namespace {

class CAddInEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_folder = std::make_unique<testsupport::CTempDataFolder>();
        m_registry = m_folder->Path() / "registry.json";
        ::setenv("QUILLORA_REGISTRY_FILE", m_registry.c_str(), 1);
        // Window tests ask for real windows; every other test plays the user in memory.
        const char* backend = std::getenv("QUILLORA_UI_BACKEND");
        if (backend == nullptr || std::string_view(backend) != "wx") {
            ui::headless::UseHeadlessBackend();
        }
        m_service = std::make_unique<testsupport::CFakeService>();
        WriteAddInDataFiles(m_service->BaseUrl());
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

}  // namespace quillora::addintest
