#include "tests/service/EngineClients.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "quillora/FixedText.h"
#include "quillora/Translate.h"
#include "tests/support/TempDataFolder.h"

using quillora::engine::CopyToFixed;

namespace quillora::testsupport {
namespace {

// The engine's configuration lives as long as the process: one data folder for every test.
class CDataFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_folder = std::make_unique<CTempDataFolder>(); }
    void TearDown() override { m_folder.reset(); }

private:
    std::unique_ptr<CTempDataFolder> m_folder;
};

[[maybe_unused]] ::testing::Environment* const g_dataFolder =
    ::testing::AddGlobalTestEnvironment(new CDataFolderEnvironment);

}  // namespace

void PointProductAt(const std::string& base) {
    const std::string product = R"({"products": {"wordPlugin": {
        "name": "Quillora", "type": 1, "productVersion": "V2.0.1",
        "api": {
            "init": ")" + base + R"(/apis/uaa/v1/user/username/%s?password=%s",
            "login": ")" + base +
                                R"(/apis/uaa/v2/login?username=%s&password=%s&appId=WEB-PLUGIN",
            "logout": ")" + base +
                                R"(/lang-api/v1/lang",
            "user": ")" + base + R"(/apis/uaa/v1/users/profiles",
            "lanDetect": ")" + base +
                                R"(/lang-api/v1/lang",
            "lanTranslate": ")" +
                                base + R"(/mt-api/v1/%s/%s/translate",
            "update": ")" + base +
                                R"(/apis/uaa/v1/applications/WEB-PLUGIN",
            "las": ")" + base + R"(/v1/usrs/t/las",
            "lasAdd": ")" + base +
                                R"(/v1/las/%d/pairs",
            "exportLas": ")" + base +
                                R"(/v1/las/%d/exports/txt"
        }}}})";
    CConfig* config = CConfig::GetConfig();
    std::ofstream(quillora::text::Utf16ToUtf8(config->GetProductFilePath()), std::ios::binary)
        << product;
    config->ReadProductFile();
}

int SignIn(CLogin& login, const std::u16string& name, const std::u16string& password) {
    const CProduct* product = CConfig::GetConfig()->GetProduct();
    login.InitApi(product->init, product->login, product->logout, product->user);
    login.account = name;
    login.SetPassword(password);
    return login.DoLogin(0);
}

TranslatorAnswer TranslateWithEngine(const std::u16string& text, const std::u16string& from,
                                     const std::u16string& to, const std::u16string& token,
                                     const std::u16string& termLibs,
                                     const std::u16string& memLibs) {
    CConfig::GetConfig()->GetLogin()->accessToken = token;
    TransParam param{};
    CopyToFixed(from, param.fromCode, std::size(param.fromCode));
    CopyToFixed(to, param.toCode, std::size(param.toCode));
    CopyToFixed(u"common", param.professionCode, std::size(param.professionCode));
    CopyToFixed(token, param.authToken, std::size(param.authToken));
    CopyToFixed(termLibs, param.termLibs, std::size(param.termLibs));
    CopyToFixed(memLibs, param.memLibs, std::size(param.memLibs));
    ITranslate* translator = Trans_CreateTranslate(1);
    TranslatorAnswer answer;
    if (char16_t* result = translator->TranslateWith(text.c_str(), &param)) {
        answer.text = result;
        translator->FreeResult(result);
    }
    answer.errorCode = translator->GetErrorCode();
    Trans_DeleteTranslate(translator);
    return answer;
}

}  // namespace quillora::testsupport
