#pragma once

#include <gtest/gtest.h>

#include "platform/ui/headless/HeadlessUser.h"
#include "platform/win/Locale.h"

namespace quillora::ui {

// Every test of this program plays the user of windows kept in memory, starting from a clean
// record and in English.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(headless::UseHeadlessBackend());
        headless::ResetRecords();
        win::SetThreadUILanguage(win::kLangEnglishUS);
    }
    void TearDown() override { EXPECT_EQ(headless::PendingScripts(), 0u) << "unused script"; }
};

}  // namespace quillora::ui
