#include "tests/support/EngineFixture.h"

#include "platform/ui/headless/HeadlessUser.h"
#include "platform/win/Locale.h"
#include "tests/support/ServiceFixture.h"

namespace quillora::testsupport {

void EngineTest::SetUp() {
    ASSERT_TRUE(ui::ChooseUiBackend(Backend())) << "another window backend is in use";
    ui::headless::ResetRecords();
    win::SetThreadUILanguage(win::kLangEnglishUS);
    m_config = CConfig::GetConfig();
    m_config->GetGeneralConfig()->SetLanguage(win::kLangEnglishUS);
    *m_config->GetLogin() = CLogin();
    if (ServerMessages() == ServerMessageTable::LoadedByFixture) {
        CConfig::InitMessage();
    }
    UseProductFileFor(m_service);
}

void EngineTest::TearDown() {
    EXPECT_EQ(ui::headless::PendingScripts(), 0u) << "a script or answer was never used";
    ui::headless::ResetRecords();
}

}  // namespace quillora::testsupport
