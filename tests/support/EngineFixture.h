#pragma once

#include <gtest/gtest.h>

#include "platform/ui/BackendChoice.h"
#include "quillora/Config.h"
#include "tests/support/FakeService.h"

namespace quillora::testsupport {

// A fresh engine for every test: English thread and setting, signed out, server messages loaded
// (unless the test leaves that to its program) and service addresses pointing at a fake service,
// with windows in memory (or real ones where a test of real windows says so) and the user played
// by the test. A test fails that leaves a queued script or answer unused.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Where the windows go.
    virtual ui::UiBackend Backend() const { return ui::UiBackend::Headless; }
    // Whether the fixture loads the server message table, or leaves it to the program under
    // test so that a test sees what the program itself loads.
    enum class ServerMessageTable { LoadedByFixture, LeftToProgram };
    virtual ServerMessageTable ServerMessages() const {
        return ServerMessageTable::LoadedByFixture;
    }

    CConfig* m_config = nullptr;
    CFakeService m_service;
};

}  // namespace quillora::testsupport
