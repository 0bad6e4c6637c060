#include "engine/dialogs/account/LoginDlg.h"
#include "generated/EngineResourceIds.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "quillora/DialogExports.h"
#include "tests/engine/dialogs/account/AccountDialogFixture.h"
#include "tests/support/ServiceFixture.h"

using quillora::engine::CLoginDlg;

namespace quillora::testsupport {
namespace {

using ui::CheckState;
using ui::headless::CWindowDriver;
using ui::headless::MessageBoxes;

constexpr char kLoginPath[] = "/apis/uaa/v2/login";
using namespace engine_ids::login;

class LoginDlgTest : public AccountDialogTest {};

TEST_F(LoginDlgTest, OpensOverTheActiveWindowWithTheSessionsAccountAndItsLinks) {
    ui::HWND host = nullptr;
    CProcessingDlg* hostWindow = Trans_NewProcessingWindow(&host);
    m_login->account = u"alice";
    m_login->autoLogin = 0;
    ui::headless::QueueDialogScript([&](CWindowDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"Login");
        EXPECT_EQ(dialog.Icon(), Resource("ICON", 103));
        EXPECT_EQ(dialog.Text(kName), u"alice");
        EXPECT_EQ(dialog.Text(kPassword), u"");
        EXPECT_EQ(dialog.Checked(kAutoLogin), CheckState::Unchecked);
        EXPECT_EQ(dialog.LinkUrl(1006), String(114));
        EXPECT_EQ(dialog.LinkUrl(1007), String(115));
        EXPECT_TRUE(dialog.PressEscape());
    });
    Trans_ShowLoginDlg();
    Trans_DeleteProcessingWindow(hostWindow);
    EXPECT_EQ(ui::headless::ModalDialogs().at(0).templateId, 105);
    EXPECT_EQ(ui::headless::ModalDialogs().at(0).owner, host);
    EXPECT_TRUE(m_service.Requests().empty());
    EXPECT_EQ(m_login->account, u"alice") << "Esc changes nothing";
}

TEST_F(LoginDlgTest, RefusesAnEmptyNameOrAShortPasswordWithoutAskingTheService) {
    const struct {
        const char16_t* name;
        const char16_t* password;
        int message;
    } cases[] = {
        {u"", u"secret", 122}, {u"", u"", 122},          {u"bob", u"", 121},
        {u"bob", u"abc", 121}, {u"bob", u"日本語", 121},
    };
    ui::headless::QueueDialogScript([&](CWindowDriver& dialog) {
        for (const auto& c : cases) {
            dialog.Type(kName, c.name);
            dialog.Type(kPassword, c.password);
            ASSERT_TRUE(dialog.Click(kSignIn));
            const auto shown = MessageBoxes();
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back().text, String(c.message)) << c.message;
            EXPECT_EQ(shown.back().style & ui::MB_ICONMASK, ui::MB_ICONEXCLAMATION);
            EXPECT_EQ(shown.back().owner, dialog.Handle());
        }
        dialog.PressEscape();
    });
    CLoginDlg login;
    EXPECT_EQ(login.DoModal(), ui::IDCANCEL) << "only Esc ended the dialog";
    EXPECT_EQ(MessageBoxes().size(), std::size(cases));
    EXPECT_TRUE(m_service.Requests().empty()) << "nothing reached the service";
    EXPECT_EQ(m_login->IsLoginInOK(), 0);
}

TEST_F(LoginDlgTest, FailedSignInKeepsTheDialogAndALaterSuccessCountsOnce) {
    m_login->lognum = 4;
    m_login->autoLogin = 1;
    m_service.AnswerOnce(kLoginPath, JsonReply(200, R"({"code":40020})"));
    m_service.Answer(kLoginPath,
                     JsonReply(200, R"({"access_token":"T","m_strAccount":"carol","tid":9})"));
    ui::headless::QueueDialogScript([&](CWindowDriver& dialog) {
        dialog.Type(kName, u"carol");
        dialog.Type(kPassword, u"p@ss word");
        dialog.Click(kAutoLogin);
        ASSERT_TRUE(dialog.PressEnter());
        ASSERT_EQ(MessageBoxes().size(), 1u);
        EXPECT_EQ(MessageBoxes()[0].text, u"Password error ");
        EXPECT_EQ(MessageBoxes()[0].style & ui::MB_ICONMASK, ui::MB_ICONERROR);
        EXPECT_EQ(MessageBoxes()[0].caption, ui::DefaultMessageBoxCaption(win::kLangEnglishUS));
        EXPECT_EQ(dialog.Text(kName), u"carol");
        EXPECT_EQ(dialog.Text(kPassword), u"p@ss word");
        EXPECT_EQ(m_login->lognum, 4);
        ASSERT_TRUE(dialog.Click(kSignIn));
    });
    CLoginDlg login;
    EXPECT_EQ(login.DoModal(), kSignIn) << "success closes the dialog";

    EXPECT_EQ(MessageBoxes().size(), 1u) << "success is not announced";
    EXPECT_EQ(m_login->IsLoginInOK(), 1);
    EXPECT_EQ(m_login->lognum, 5);
    EXPECT_EQ(m_login->accessToken, u"T");
    EXPECT_EQ(m_login->name, u"carol");
    EXPECT_EQ(m_login->tid, 9);
    EXPECT_EQ(m_login->autoLogin, 0) << "the check box was cleared";
    const auto requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].query, "username=carol&password=p%40ss+word&appId=WEB-PLUGIN");

    const std::string file = ReadDataFile(m_config->GetConfigFilePath());
    EXPECT_NE(file.find("\"lognum\": 5"), std::string::npos) << file;
    EXPECT_EQ(file.find("p@ss word"), std::string::npos) << "the password is stored enciphered";
}

TEST_F(LoginDlgTest, ShowsTheServerMessageOfEveryKindOfFailure) {
    const struct {
        std::optional<FakeReply> reply;  // none: nothing listens at the sign-in address
        const char16_t* message;
    } cases[] = {
        {JsonReply(200, R"({"code":40022})"), u"The account does not exist."},
        {JsonReply(200, "<html>502 Bad Gateway</html>"), u"Parsing the return result error "},
        {JsonReply(200, R"({"code":77777})"), u"System exception,Please try later."},
        {std::nullopt, u"System exception,Please try later."},
    };
    ui::headless::QueueDialogScript([&](CWindowDriver& dialog) {
        dialog.Type(kName, u"dave");
        dialog.Type(kPassword, u"secret");
        for (const auto& c : cases) {
            if (c.reply) {
                m_service.Answer(kLoginPath, *c.reply);
            } else {
                m_login->loginUrl = UnreachableUrl(u"/login?username=%s&password=%s");
            }
            ASSERT_TRUE(dialog.Click(kSignIn));
            EXPECT_EQ(MessageBoxes().back().text, c.message);
        }
        dialog.PressEscape();
    });
    CLoginDlg login;
    EXPECT_EQ(login.DoModal(), ui::IDCANCEL) << "only Esc ended the dialog";
    EXPECT_EQ(MessageBoxes().size(), std::size(cases));
    EXPECT_EQ(m_login->IsLoginInOK(), 0);
    EXPECT_EQ(m_login->lognum, 0);
}

}  // namespace
}  // namespace quillora::testsupport
