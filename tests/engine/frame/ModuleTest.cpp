#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "quillora/Exports.h"
#include "tests/support/TempDataFolder.h"

namespace {

class CConfig;

// The engine library loaded the way a host loads it, once per test process, with the data
// folder pointing at a temporary folder.
class ModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = std::make_unique<quillora::testsupport::CTempDataFolder>();
        s_module = dlopen(QUILLORA_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    template <typename Symbol>
    static Symbol* Find(const char* name) {
        return s_module != nullptr ? reinterpret_cast<Symbol*>(dlsym(s_module, name)) : nullptr;
    }

    static std::unique_ptr<quillora::testsupport::CTempDataFolder> s_folder;
    static void* s_module;
};

std::unique_ptr<quillora::testsupport::CTempDataFolder> ModuleTest::s_folder;
void* ModuleTest::s_module = nullptr;

bool g_calledBack = false;

void RecordCall() {
    g_calledBack = true;
}

TEST_F(ModuleTest, LoadingLeavesTheLogFolderAndFile) {
    ASSERT_NE(s_module, nullptr) << dlerror();
    const std::filesystem::path log =
        s_folder->Path() / "quillora" / "officePlugins" / "log" / "log_quilloraModule.log";
    ASSERT_TRUE(std::filesystem::exists(log));
    std::ifstream file(log, std::ios::binary);
    char bom[2] = {};
    file.read(bom, 2);
    EXPECT_EQ(std::string(bom, 2), "\xFF\xFE");
}

TEST_F(ModuleTest, FlatFunctionsCarryTheirPlainNames) {
    auto* init = Find<decltype(Trans_Init)>("Trans_Init");
    auto* destroy = Find<decltype(Trans_Destroy)>("Trans_Destroy");
    auto* setCallback =
        Find<decltype(Trans_SetCallBackFunctionInWord)>("Trans_SetCallBackFunctionInWord");
    ASSERT_NE(init, nullptr);
    ASSERT_NE(destroy, nullptr);
    ASSERT_NE(setCallback, nullptr);

    EXPECT_EQ(init(), 0);
    EXPECT_EQ(init(), 0);
    destroy();
    destroy();
    destroy();  // one more than there were inits does nothing

    EXPECT_EQ(setCallback(&RecordCall), 1);
    EXPECT_EQ(setCallback(nullptr), 1);
    EXPECT_FALSE(g_calledBack);
}

TEST_F(ModuleTest, TheConfigurationSingletonIsExportedAndCreatedLazily) {
    auto** instance = Find<CConfig*>("_ZN7CConfig11m_pInstanceE");
    auto* getConfig = Find<CConfig*()>("_ZN7CConfig9GetConfigEv");
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(getConfig, nullptr);
    EXPECT_EQ(*instance, nullptr);
    CConfig* config = getConfig();
    EXPECT_NE(config, nullptr);
    EXPECT_EQ(*instance, config);
    EXPECT_EQ(getConfig(), config);
}

}  // namespace
