// The add-in's progress window, played in memory.

#include <gtest/gtest.h>

#include "addin/proofread/DialogProgress.h"
#include "platform/ui/Windows.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/win/Locale.h"

namespace quillora::addin {
namespace {

// Control ids of the progress window that the window driver reads and clicks.
constexpr int kBar = 1014;
constexpr int kLabel = 1016;
constexpr int kCounter = 1017;
constexpr int kDetails = 1039;
constexpr int kCancel = 2;

class DialogProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The headless backend must be in use before Create, so the window lives only in memory.
        ASSERT_TRUE(ui::headless::UseHeadlessBackend());
        // An English UI language makes the Cancel button's text "Cancel".
        win::SetThreadUILanguage(win::kLangEnglishUS);
        ASSERT_TRUE(m_dialog.Create(ui::FindHostMainWindow()));
        m_dialog.ShowWindow(ui::ShowCommand::Show);
    }

    ui::headless::CWindowDriver Window() const {
        return ui::headless::CWindowDriver(m_dialog.GetHwnd());
    }

    CDialogProgress m_dialog;
};

TEST_F(DialogProgressTest, BeginStepAndFinishShowTheirTextsAndCounter) {
    // Begin with a total of 100 and no label leaves the caption and label empty, and the counter
    // shows the total alone.
    EXPECT_EQ(m_dialog.Begin(100, nullptr), 1);
    EXPECT_EQ(Window().Caption(), u"");
    EXPECT_EQ(Window().Text(kLabel), u"");
    EXPECT_EQ(Window().Range(kBar), std::make_pair(0, 100));
    EXPECT_EQ(Window().Text(kCounter), u"100");

    const struct {
        int position;
        const char16_t* details;
        std::u16string counter;
        int bar;
        std::u16string shownDetails;
    } steps[] = {
        {40, u"paragraph 4", u"40/100", 40, u"paragraph 4"},
        {150, nullptr, u"100/100", 100, u"paragraph 4"},  // beyond the end: held to it
    };
    for (const auto& step : steps) {
        // The steps run in order on one window: a null details text keeps what the previous step
        // showed.
        EXPECT_EQ(m_dialog.Step(step.position, u"Translating", step.details), 1);
        EXPECT_EQ(Window().Caption(), u"Translating");
        EXPECT_EQ(Window().Text(kLabel), u"Translating");
        EXPECT_EQ(Window().Text(kCounter), step.counter);
        EXPECT_EQ(Window().Position(kBar), step.bar);
        EXPECT_EQ(Window().Text(kDetails), step.shownDetails);
        EXPECT_EQ(Window().Text(kCancel), u"Cancel");
    }
    EXPECT_EQ(m_dialog.Finish(120, u"Done"), 1);
    EXPECT_EQ(Window().Text(kCounter), u"120/100") << "the finish is not held to the end";
    EXPECT_EQ(Window().Caption(), u"Done");
    // Finish hides the counter and details, so the counter text checked above is no longer on
    // screen.
    EXPECT_FALSE(Window().IsControlVisible(kCounter));
    EXPECT_FALSE(Window().IsControlVisible(kDetails));
}

TEST_F(DialogProgressTest, CancelOnlyRaisesTheFlag) {
    m_dialog.Begin(10, u"Checking");
    EXPECT_FALSE(m_dialog.IsCancelled());
    // Click is tried first and Escape second; the second round finds the flag already set, and the
    // window still open.
    for (const bool byEscape : {false, true}) {
        EXPECT_TRUE(byEscape ? Window().PressEscape() : Window().Click(kCancel));
        EXPECT_TRUE(m_dialog.IsCancelled());
        EXPECT_TRUE(Window().IsOpen()) << "only the owner closes the window";
    }
    // Finish still returns 1 after a cancel.
    EXPECT_EQ(m_dialog.Finish(10, u"Done"), 1);
}

}  // namespace
}  // namespace quillora::addin
