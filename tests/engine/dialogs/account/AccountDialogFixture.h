#pragma once

#include <string>

#include "platform/ui/headless/HeadlessUser.h"
#include "tests/support/EngineFixture.h"

namespace quillora::testsupport {

// A fresh engine whose session knows the service addresses of the product file.
class AccountDialogTest : public EngineTest {
protected:
    void SetUp() override;

    // The engine's string in English.
    static std::u16string String(int id);
    // The engine's resource bytes; a test that asks for one fails when the engine lacks it.
    static std::string Resource(const char* type, int id);

    CLogin* m_login = nullptr;
};

}  // namespace quillora::testsupport
