#pragma once

#include <memory>

#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "tests/support/DataFolderFixture.h"

namespace quillora::enginetest {

// Windows in memory, an empty temporary data folder, an English thread and a configuration
// singleton back at its defaults for every test.
class SettingsTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The configured style the pages edit.
    static CCustomStyle& Style() { return *CConfig::GetConfig()->GetCustomStyle(); }
    // config.json as the next start reads it.
    static std::unique_ptr<CConfig> SavedConfig() { return std::make_unique<CConfig>(); }
    bool ConfigFileWritten() const;
    // Forgets what was shown and saved, keeping the configuration in memory.
    void ForgetShownAndSaved() const;
};

}  // namespace quillora::enginetest
