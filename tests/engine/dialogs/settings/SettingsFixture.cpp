#include "tests/engine/dialogs/settings/SettingsFixture.h"

#include <filesystem>

#include "platform/win/Locale.h"

namespace quillora::enginetest {

void SettingsTest::SetUp() {
    ASSERT_TRUE(ui::headless::UseHeadlessBackend());
    ui::headless::ResetRecords();
    win::SetThreadUILanguage(win::kLangEnglishUS);
    *CConfig::GetConfig() = CConfig();
}

void SettingsTest::TearDown() {
    EXPECT_EQ(ui::headless::PendingScripts(), 0u) << "unused script";
}

bool SettingsTest::ConfigFileWritten() const {
    return std::filesystem::exists(DataFolder() / "config.json");
}

void SettingsTest::ForgetShownAndSaved() const {
    ui::headless::ResetRecords();
    std::filesystem::remove(DataFolder() / "config.json");
}

}  // namespace quillora::enginetest
