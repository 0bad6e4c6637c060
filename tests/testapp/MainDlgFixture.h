#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "testapp/MainDlg.h"
#include "tests/support/FakeService.h"

namespace quillora::testsupport {

// The test program's window, open and shown, over an English, signed-out engine whose service
// addresses point at a fake service; the test plays the user.
class MainDlgTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window (SetUp does it once already).
    void OpenWindow();
    // The user of the open window.
    ui::headless::CWindowDriver& User() { return *m_user; }

    CConfig* m_config = nullptr;
    CFakeService m_service;
    std::unique_ptr<CMainDlg> m_window;
    std::unique_ptr<ui::headless::CWindowDriver> m_user;
};

// A reply of the fake service with a JSON body.
FakeReply JsonReply(int status, std::string body);

}  // namespace quillora::testsupport
