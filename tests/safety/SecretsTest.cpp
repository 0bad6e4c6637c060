/*
 * Drives the engine against a fake service through three steps: a sign-in with a wrong password
 * and then the right one, a translation and then a refusal, and a corpora listing and then a
 * refusal. It then searches every file below LOCALAPPDATA, the default registry store file and
 * every message box shown for the four secrets. SignIn must run first, because the access token it
 * obtains is what Translate and ListCorpora carry. Checking that the service received each secret
 * first means a secret missing from the files was handled and not written, rather than never used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Log.h"
#include "generated/EngineResourceIds.h"
#include "platform/com/Registry.h"
#include "platform/text/Convert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/DialogExports.h"
#include "quillora/Exports.h"
#include "quillora/FixedText.h"
#include "quillora/Translate.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FileBytes.h"

namespace quillora::testsupport {
namespace {

namespace login = engine_ids::login;
using ui::headless::CWindowDriver;
using ui::headless::MessageBoxes;

// Letters and digits only, so that any encoding a leak could take (UTF-8, UTF-16, URL encoding)
// keeps them findable.
constexpr char16_t kPassword[] = u"Pw7Qe2Xk9Lm4";
// Also searched for, because the refused password is typed and sent too.
constexpr char16_t kWrongPassword[] = u"Wr0ngPw5Tz8Hd";
constexpr char kToken[] = "Tk3Vb8Nc1Zs6Rq0";
constexpr char16_t kApiKey[] = u"Ak9Jd4Gh7Wp2Yf";

// Each path is primed with one good answer and then a standing answer, so one step exercises both
// success and failure.
constexpr char kLoginPath[] = "/apis/uaa/v2/login";
constexpr char kTranslatePath[] = "/mt-api/v1/common/zh-en/translate";
constexpr char kListPath[] = "/v1/usrs/t/las";
// One refusal reply shared by the translation and the corpora listing.
const FakeReply kRefused = JsonReply(401, R"({"code":40101})");

// The ways a secret could sit in a file: as UTF-8 (or ASCII) and as UTF-16.
std::vector<std::string> Spellings(std::u16string_view secret) {
    // Little-endian UTF-16 by hand, low byte then high byte of each unit. For example, u'A'
    // (0x0041) becomes the bytes 0x41, 0x00.
    std::string utf16;
    for (const char16_t unit : secret) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    return {text::Utf16ToUtf8(secret), utf16};
}

std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

class SecretsTest : public EngineTest {
protected:
    // Signs in through the login dialog: a wrong password first, which the service refuses.
    void SignIn() {
        // The add-in hands the session its addresses at connection.
        const CProduct* product = m_config->GetProduct();
        // The login client needs the product's addresses before the dialog signs in.
        m_config->GetLogin()->InitApi(product->init, product->login, product->logout,
                                      product->user);
        // The one-shot answer refuses the first attempt, the wrong password. The standing answer
        // gives every later attempt the token.
        m_service.AnswerOnce(kLoginPath, JsonReply(200, R"({"code":40020})"));
        m_service.Answer(kLoginPath, JsonReply(200, std::string(R"({"access_token":")") + kToken +
                                                        R"(","m_strAccount":"erin","tid":3})"));
        ui::headless::QueueDialogScript([](CWindowDriver& dialog) {
            dialog.Type(login::kName, u"erin");
            // Signing in automatically keeps the password, enciphered, in config.json.
            if (dialog.Checked(login::kAutoLogin) != ui::CheckState::Checked) {
                ASSERT_TRUE(dialog.Click(login::kAutoLogin));
            }
            dialog.Type(login::kPassword, kWrongPassword);
            ASSERT_TRUE(dialog.Click(login::kSignIn));
            dialog.Type(login::kPassword, kPassword);
            ASSERT_TRUE(dialog.Click(login::kSignIn));
        });
        // The queued script drives the dialog this call opens.
        Trans_ShowLoginDlg();
        ASSERT_EQ(m_config->GetLogin()->IsLoginInOK(), 1);
        // A non-empty enciphered password shows the password was kept, so the file search has a
        // stored form to miss.
        ASSERT_FALSE(m_config->GetLogin()->encryptedPassword.empty());
    }

    // Translates once, then is refused, and shows the refusal as a host does.
    void Translate() {
        // Puts the API key into the product file before the search looks at it.
        m_config->GetProduct()->SetApiKey(kApiKey);
        m_config->WriteProductFile();
        m_service.AnswerOnce(kTranslatePath,
                             JsonReply(200, R"({"translation":[{"translated":[{"text":"Hi"}]}]})"));
        m_service.Answer(kTranslatePath, kRefused);
        // Trans_Init comes before any translator is created, and Trans_Destroy ends it after the
        // translator is deleted.
        ASSERT_EQ(Trans_Init(), 0);
        ITranslate* translator = Trans_CreateTranslate(1);
        TransParam param{};
        engine::CopyToFixed(u"zh", param.fromCode, std::size(param.fromCode));
        engine::CopyToFixed(u"en", param.toCode, std::size(param.toCode));
        engine::CopyToFixed(u"common", param.professionCode, std::size(param.professionCode));
        engine::CopyToFixed(m_config->GetLogin()->accessToken, param.authToken,
                            std::size(param.authToken));
        translator->SetParam(&param);
        // The first translation uses the one good answer. The second meets the refusal and returns
        // null, and its error code is shown as one of the two expected message boxes.
        char16_t* translated = translator->Translate(u"你好");
        ASSERT_NE(translated, nullptr);
        translator->FreeResult(translated);
        EXPECT_EQ(translator->Translate(u"再见"), nullptr);
        Trans_MessageBox(nullptr, ui::MB_OK, translator->GetErrorCode());
        Trans_DeleteTranslate(translator);
        Trans_Destroy();
    }

    // Lists the corpora, then is refused (the client reads a refusal as an empty list).
    void ListCorpora() {
        m_service.AnswerOnce(kListPath,
                             JsonReply(200, R"([{"id":11,"name":"Law","lasType":1,)"
                                            R"("srcLang":"zh","tgtLang":"en","field":1}])"));
        m_service.Answer(kListPath, kRefused);
        const CProduct* product = m_config->GetProduct();
        CCorporaLib* corpora = m_config->GetCorporaLib();
        corpora->InitConfig(product->las, product->lasAdd, product->exportLas,
                            m_config->GetLogin()->accessToken);
        // The first fetch gets one corpus and the second is refused. The second result goes
        // unchecked, and the configuration write afterwards puts whatever the listing left on
        // disk.
        ASSERT_EQ(corpora->FetchAllList(), 0);
        ASSERT_EQ(corpora->remoteList.size(), 1u);
        corpora->FetchAllList();
        m_config->WriteConfigFile();
    }

    // Every secret went to the service, so the test would see it wherever else it went.
    void ExpectTheServiceSawEverySecret() const {
        std::string seen;
        // Only query strings and header lines are gathered, so each secret must travel in one of
        // those for the check to pass.
        for (const RecordedRequest& request : m_service.Requests()) {
            seen += request.query;
            for (const std::string& line : request.headerLines) {
                seen += line + "\n";
            }
        }
        for (std::u16string_view secret : {kPassword, kWrongPassword, kApiKey}) {
            EXPECT_NE(seen.find(text::Utf16ToUtf8(secret)), std::string::npos);
        }
        EXPECT_NE(seen.find(kToken), std::string::npos);
    }
};

TEST_F(SecretsTest, NoPasswordTokenOrApiKeyInAnyFileOrMessageTheEngineWrote) {
    // The engine opens its log when it is loaded; the log is among the files searched.
    ASSERT_NE(LogOpen(), nullptr);
    SignIn();
    Translate();
    ListCorpora();
    LogClose();
    ExpectTheServiceSawEverySecret();

    const std::u16string secrets[] = {kPassword, kWrongPassword, text::Utf8ToUtf16(kToken),
                                      kApiKey};
    std::vector<std::filesystem::path> files = FilesBelow(std::getenv("LOCALAPPDATA"));
    files.push_back(com::CRegistryStore::Default().File());
    // At least the configuration, the product file and the catalogue must have been found.
    ASSERT_GE(files.size(), 3u) << "config, product and catalogue at least";
    for (const std::filesystem::path& file : files) {
        const std::string bytes = ReadFileBytes(file);
        for (const std::u16string& secret : secrets) {
            for (const std::string& spelling : Spellings(secret)) {
                EXPECT_EQ(bytes.find(spelling), std::string::npos)
                    << file << " holds " << text::Utf16ToUtf8(secret);
            }
        }
    }

    const auto shown = MessageBoxes();
    // One box for the wrong password and one for the refused translation. Text and caption are
    // searched as UTF-16, the boxes' own encoding.
    ASSERT_EQ(shown.size(), 2u) << "the wrong password and the refused translation";
    for (const auto& box : shown) {
        for (const std::u16string& secret : secrets) {
            EXPECT_EQ((box.text + box.caption).find(secret), std::u16string::npos)
                << text::Utf16ToUtf8(box.text);
        }
    }
}

}  // namespace
}  // namespace quillora::testsupport
