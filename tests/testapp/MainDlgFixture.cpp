#include "tests/testapp/MainDlgFixture.h"

namespace quillora::testsupport {

void MainDlgTest::SetUp() {
    EngineTest::SetUp();
    OpenWindow();
}

void MainDlgTest::TearDown() {
    m_user.reset();
    m_window.reset();
    EngineTest::TearDown();
}

void MainDlgTest::OpenWindow() {
    m_user.reset();
    m_window = std::make_unique<CMainDlg>();
    ASSERT_TRUE(m_window->Create());
    m_window->ShowWindow(ui::ShowCommand::Show);
    m_user = std::make_unique<ui::headless::CWindowDriver>(m_window->GetHwnd());
}

}  // namespace quillora::testsupport
