#include "HeadlessEnvironment.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

namespace quillora::ui {
namespace {

class MessageBoxTest : public HeadlessTest {};

TEST_F(MessageBoxTest, ButtonsAndDefaultCaptionFollowTheLanguage) {
    struct Case {
        unsigned style;
        win::LANGID language;
        std::vector<std::u16string> buttons;
        int answer;  // without a queued answer: the default button
    };
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, win::kLangEnglishUS, {u"OK"}, IDOK},
        {MB_OKCANCEL | MB_ICONWARNING, win::kLangChinesePRC, {u"确定", u"取消"}, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, win::kLangEnglishUS, {u"Yes", u"No"}, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, win::kLangChinesePRC, {u"是", u"否", u"取消"}, IDCANCEL},
        {MB_RETRYCANCEL | MB_DEFBUTTON3, win::kLangEnglishUS, {u"Retry", u"Cancel"}, IDCANCEL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxEx(nullptr, u"text", std::nullopt, c.style, c.language), c.answer);
        const auto shown = headless::MessageBoxes().back();
        EXPECT_EQ(shown.buttons, c.buttons);
        EXPECT_EQ(shown.caption, DefaultMessageBoxCaption(c.language));
        EXPECT_EQ(shown.style, c.style);
    }
    EXPECT_EQ(DefaultMessageBoxCaption(win::kLangChinesePRC), u"错误");
}

TEST_F(MessageBoxTest, QueuedAnswersAndEmptyCaptionsAreKept) {
    headless::QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(MessageBoxEx(nullptr, u"Sure?", u"", MB_OKCANCEL, 0), IDCANCEL);
    const auto shown = headless::MessageBoxes().at(0);
    EXPECT_EQ(shown.caption, u"");
    EXPECT_EQ(shown.text, u"Sure?");
    EXPECT_EQ(shown.language, win::kLangEnglishUS) << "0 takes the thread UI language";
}

TEST_F(MessageBoxTest, OwnerIsDisabledMeanwhileAndDeadOwnersAreDropped) {
    CDialog owner(win::ModuleResources(), 900);
    ASSERT_TRUE(owner.Create());
    owner.ShowWindow(ShowCommand::Show);
    MessageBoxParams params;
    params.owner = owner.GetHwnd();
    params.text = u"hello";
    params.style = MB_USERICON;
    params.userIcon = "png";
    MessageBoxIndirect(params);
    EXPECT_EQ(headless::MessageBoxes().at(0).owner, owner.GetHwnd());
    EXPECT_TRUE(headless::MessageBoxes().at(0).userIcon);
    EXPECT_TRUE(headless::CWindowDriver(owner.GetHwnd()).IsEnabled());
    owner.DestroyWindow();
    MessageBoxIndirect(params);
    EXPECT_EQ(headless::MessageBoxes().at(1).owner, nullptr);
}

TEST_F(MessageBoxTest, ColorDialogReturnsTheAnswerOrNothingWhenCancelled) {
    std::array<COLORREF, 16> custom{};
    headless::QueueColorAnswer(RGB(1, 2, 3));
    EXPECT_EQ(ChooseColor(nullptr, 0, custom), std::optional<COLORREF>(0x030201));
    EXPECT_EQ(ChooseColor(nullptr, RGB(0, 0, 255), custom), std::nullopt);
    ASSERT_EQ(headless::ColorDialogs().size(), 2u);
    EXPECT_EQ(headless::ColorDialogs()[1].initial, 0xFF0000u);
}

}  // namespace
}  // namespace quillora::ui
