#include "engine/dialogs/account/UserInforDlg.h"
#include "generated/EngineResourceIds.h"
#include "platform/text/Convert.h"
#include "quillora/DialogExports.h"
#include "tests/engine/dialogs/account/AccountDialogFixture.h"
#include "tests/support/ServiceFixture.h"

using quillora::engine::CUserInforDlg;

namespace quillora::testsupport {
namespace {

using ui::headless::CWindowDriver;

using namespace engine_ids::user_infor;

class UserInforDlgTest : public AccountDialogTest {
protected:
    void SetUp() override {
        AccountDialogTest::SetUp();
        m_login->name = u"Erin";
        m_login->account = u"erin";
        m_login->loginStatus = 0;
        m_login->autoLogin = 1;
        m_login->lastLoginTime = text::COleDateTime::GetCurrentTime();
    }
};

TEST_F(UserInforDlgTest, GreetsTheUserAndBuyOpensTheProductPageWithoutClosing) {
    ui::headless::QueueDialogScript([&](CWindowDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"User infor");
        EXPECT_EQ(dialog.Text(kGreeting), u"Hello Erin:");
        EXPECT_EQ(dialog.Picture(kPicture), Resource("PNG", 124));
        EXPECT_EQ(dialog.Background(), ui::RGB(255, 255, 255));
        ASSERT_TRUE(dialog.Click(kBuy));
        ASSERT_TRUE(dialog.PressEnter());
        ASSERT_TRUE(dialog.PressEscape());
    });
    CUserInforDlg dialog;
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL) << "Buy and Enter leave the dialog open";
    const std::string productPage = text::Utf16ToUtf8(String(112));
    EXPECT_EQ(ui::headless::OpenedTargets(), (std::vector<std::string>{productPage, productPage}));
    EXPECT_EQ(m_login->IsLoginInOK(), 1) << "only Logout signs out";
}

TEST_F(UserInforDlgTest, LogoutSignsOutLocallyAndTurnsAutomaticSignInOff) {
    ASSERT_EQ(m_login->NeedAutoLogin(), 1);
    ui::headless::QueueDialogScript([](CWindowDriver& dialog) { dialog.Click(kLogout); });
    Trans_ShowUserInforDlg();
    EXPECT_EQ(ui::headless::ModalDialogs().at(0).templateId, 122);
    EXPECT_EQ(m_login->IsLoginInOK(), 0);
    EXPECT_EQ(m_login->autoLogin, 0);
    EXPECT_EQ(Trans_IsLoginOk(), 0);
    EXPECT_TRUE(m_service.Requests().empty()) << "nothing is sent to the service";

    // What the next start reads.
    CConfig nextStart;
    EXPECT_EQ(nextStart.GetLogin()->autoLogin, 0);
    EXPECT_EQ(nextStart.GetLogin()->account, u"erin");
    EXPECT_EQ(nextStart.GetLogin()->NeedAutoLogin(), 0);
}

}  // namespace
}  // namespace quillora::testsupport
