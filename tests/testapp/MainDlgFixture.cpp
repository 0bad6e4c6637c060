#include "tests/testapp/MainDlgFixture.h"

#include "platform/win/Locale.h"
#include "tests/engine/services/ServiceFixture.h"

namespace quillora::testsupport {

void MainDlgTest::SetUp() {
    ASSERT_TRUE(ui::headless::UseHeadlessBackend());
    ui::headless::ResetRecords();
    win::SetThreadUILanguage(win::kLangEnglishUS);
    m_config = CConfig::GetConfig();
    m_config->GetGeneralConfig()->SetLanguage(win::kLangEnglishUS);
    *m_config->GetLogin() = CLogin();
    UseProductFileFor(m_service);
    OpenWindow();
}

void MainDlgTest::TearDown() {
    m_user.reset();
    m_window.reset();
    EXPECT_EQ(ui::headless::PendingScripts(), 0u) << "a script or answer was never used";
}

void MainDlgTest::OpenWindow() {
    m_user.reset();
    m_window = std::make_unique<CMainDlg>();
    ASSERT_TRUE(m_window->Create());
    m_window->ShowWindow(ui::ShowCommand::Show);
    m_user = std::make_unique<ui::headless::CWindowDriver>(m_window->GetHwnd());
}

FakeReply JsonReply(int status, std::string body) {
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

}  // namespace quillora::testsupport
