#pragma once

#include <memory>
#include <string>

#include "platform/ui/headless/HeadlessUser.h"
#include "testapp/MainDlg.h"
#include "tests/support/EngineFixture.h"

namespace quillora::testsupport {

// The test program's window, open and shown, over a fresh engine.
class MainDlgTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The program loads the server message table when its window starts.
    ServerMessageTable ServerMessages() const override { return ServerMessageTable::LeftToProgram; }

    // Opens the window (SetUp does it once already).
    void OpenWindow();
    // The user of the open window.
    ui::headless::CWindowDriver& User() { return *m_user; }

    std::unique_ptr<CMainDlg> m_window;
    std::unique_ptr<ui::headless::CWindowDriver> m_user;
};

}  // namespace quillora::testsupport
