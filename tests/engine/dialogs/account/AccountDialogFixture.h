#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "tests/support/FakeService.h"

namespace quillora::testsupport {

// A signed-out session in English whose service addresses point at a fake service, with the
// user of the windows played by the test.
class AccountDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine's string in English.
    static std::u16string String(int id);
    // The engine's resource bytes; a test that asks for one fails when the engine lacks it.
    static std::string Resource(const char* type, int id);

    CConfig* m_config = nullptr;
    CLogin* m_login = nullptr;
    CFakeService m_service;
};

}  // namespace quillora::testsupport
