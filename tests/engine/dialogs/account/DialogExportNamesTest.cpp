#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tests/support/TempDataFolder.h"

namespace {

// Hosts find the window exports by their plain names in the loaded engine library.
TEST(DialogExportNamesTest, EveryWindowExportCarriesItsPlainName) {
    quillora::testsupport::CTempDataFolder folder;
    void* module = dlopen(QUILLORA_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* name :
         {"Trans_ShowProcessingWindow", "Trans_NewProcessingWindow", "Trans_InitProcessingWindow",
          "Trans_UpdateProcessingWindow", "Trans_UpdateProcessingWindowMsg",
          "Trans_DeleteProcessingWindow", "Trans_CloseProcessingWindow", "Trans_ShowAboutDlg",
          "Trans_ShowLoginDlg", "Trans_ShowUserInforDlg", "Trans_ShowHelp", "Trans_MessageBox",
          "PopMessage"}) {
        EXPECT_NE(dlsym(module, name), nullptr) << name;
    }
    using Update = int(void*, int, const char16_t*, int);
    auto* update = reinterpret_cast<Update*>(dlsym(module, "Trans_UpdateProcessingWindow"));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update(nullptr, 3, u"ignored", 1), 0);
}

}  // namespace
