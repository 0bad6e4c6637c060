#include "tests/engine/dialogs/account/AccountDialogFixture.h"

#include "platform/win/Locale.h"
#include "platform/win/Resources.h"

namespace quillora::testsupport {

void AccountDialogTest::SetUp() {
    EngineTest::SetUp();
    m_login = m_config->GetLogin();
    const CProduct* product = m_config->GetProduct();
    m_login->InitApi(product->init, product->login, product->logout, product->user);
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
