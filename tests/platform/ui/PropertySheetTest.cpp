#include "HeadlessEnvironment.h"
#include "platform/ui/PropertySheet.h"

namespace quillora::ui {
namespace {

using headless::CWindowDriver;

// A page that answers OK as told and counts how often it was asked.
class CTestPage : public CPropertyPage {
public:
    CTestPage(int templateId, int answer)
        : CPropertyPage(win::ModuleResources(), templateId), m_answer(answer) {}
    int asked = 0;
    int initialised = 0;
    int answer() const { return m_answer; }
    void SetAnswer(int answer) { m_answer = answer; }

protected:
    bool OnInitDialog() override {
        ++initialised;
        return true;
    }
    int OnApply() override {
        ++asked;
        return m_answer;
    }

private:
    int m_answer;
};

class PropertySheetTest : public HeadlessTest {};

TEST_F(PropertySheetTest, FrameShowsTheTitlePageTabsAndOnlyOkAndCancel) {
    CTestPage first(901, PSNRET_NOERROR);
    CTestPage second(902, PSNRET_NOERROR);
    CPropertySheet sheet(u"Option");
    sheet.AddPage(first);
    sheet.AddPage(second);
    headless::QueueDialogScript([&](CWindowDriver& user) {
        EXPECT_EQ(user.Caption(), u"Option");
        EXPECT_EQ(user.ControlIds(), (std::vector<int>{kSheetTabId, IDOK, IDCANCEL}));
        EXPECT_EQ(user.Tabs(kSheetTabId), (std::vector<std::u16string>{u"Page one", u"Page two"}));
        EXPECT_EQ(user.Text(IDOK), u"OK");
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_TRUE(user.Page(kSheetTabId, 0).IsVisible());
        EXPECT_FALSE(second.IsWindow()) << "a page is created when first shown";
        // Enter on a page without default button presses the sheet's OK.
        EXPECT_TRUE(user.Page(kSheetTabId, 0).PressEnter());
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.asked, 1);
    EXPECT_EQ(second.asked, 0) << "a page never shown is not asked";
    EXPECT_EQ(second.initialised, 0);
    EXPECT_EQ(sheet.GetHwnd(), nullptr);
}

TEST_F(PropertySheetTest, RefusingPageKeepsTheSheetOpenOnIt) {
    CTestPage first(901, PSNRET_INVALID);
    CTestPage second(902, PSNRET_NOERROR);
    CPropertySheet sheet(u"Translation setting", 1);
    sheet.AddPage(first);
    sheet.AddPage(second);
    headless::QueueDialogScript([&](CWindowDriver& user) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1) << "start page";
        EXPECT_TRUE(user.Select(kSheetTabId, 0));
        EXPECT_TRUE(user.Page(kSheetTabId, 0).IsVisible());
        EXPECT_FALSE(user.Page(kSheetTabId, 1).IsVisible());
        EXPECT_TRUE(user.Select(kSheetTabId, 1));
        user.Click(IDOK);
        EXPECT_TRUE(user.IsOpen());
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "the refusing page comes to the front";
        first.SetAnswer(PSNRET_NOERROR);
        user.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.asked, 2);
    EXPECT_EQ(second.asked, 1) << "pages after a refusal are not asked";
    EXPECT_EQ(first.initialised, 1);
}

TEST_F(PropertySheetTest, CancelAsksNoPage) {
    CTestPage page(901, PSNRET_NOERROR);
    CPropertySheet sheet(u"Option");
    sheet.AddPage(page);
    headless::QueueDialogScript([](CWindowDriver& user) { user.Click(IDCANCEL); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(page.asked, 0);
}

TEST_F(PropertySheetTest, ButtonsFollowTheThreadLanguageAndMissingPagesFail) {
    win::SetThreadUILanguage(win::kLangChinesePRC);
    CTestPage page(901, PSNRET_NOERROR);
    CPropertySheet sheet(u"设置");
    sheet.AddPage(page);
    headless::QueueDialogScript([](CWindowDriver& user) {
        EXPECT_EQ(user.Text(IDOK), u"确定");
        EXPECT_EQ(user.Text(IDCANCEL), u"取消");
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    CTestPage missing(999, PSNRET_NOERROR);
    CPropertySheet broken(u"Option");
    broken.AddPage(missing);
    EXPECT_EQ(broken.DoModal(), -1);
}

}  // namespace
}  // namespace quillora::ui
