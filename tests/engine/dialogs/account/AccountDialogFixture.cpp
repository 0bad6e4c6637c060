#include "tests/engine/dialogs/account/AccountDialogFixture.h"

#include "platform/win/Locale.h"
#include "platform/win/Resources.h"
#include "tests/engine/services/ServiceFixture.h"

namespace quillora::testsupport {

void AccountDialogTest::SetUp() {
    ASSERT_TRUE(ui::headless::UseHeadlessBackend());
    ui::headless::ResetRecords();
    win::SetThreadUILanguage(win::kLangEnglishUS);
    m_config = CConfig::GetConfig();
    m_config->GetGeneralConfig()->SetLanguage(win::kLangEnglishUS);
    CConfig::InitMessage();
    UseProductFileFor(m_service);
    m_login = m_config->GetLogin();
    *m_login = CLogin();
    const CProduct* product = m_config->GetProduct();
    m_login->InitApi(product->init, product->login, product->logout, product->user);
}

void AccountDialogTest::TearDown() {
    EXPECT_EQ(ui::headless::PendingScripts(), 0u) << "a script or answer was never used";
}

std::u16string AccountDialogTest::String(int id) {
    return win::ModuleResources().LoadString(id, win::kLangEnglishUS);
}

std::string AccountDialogTest::Resource(const char* type, int id) {
    const auto bytes = win::ModuleResources().Find(type, id);
    // Without the resource a comparison with what a window shows would prove nothing.
    EXPECT_TRUE(bytes && !bytes->empty()) << type << " " << id << " is missing";
    return bytes ? std::string(*bytes) : std::string();
}

}  // namespace quillora::testsupport
