#include <vector>

#include "HeadlessEnvironment.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Windows.h"

namespace quillora::ui {
namespace {

using headless::CWindowDriver;

// A dialog on the sample template that records what reaches it.
class CSampleDialog : public CDialog {
public:
    CSampleDialog() : CDialog(win::ModuleResources(), 900) {}

    std::vector<std::pair<int, CommandCode>> commands;
    std::vector<Notification> notifications;
    int initialised = 0;
    int destroyed = 0;

protected:
    bool OnInitDialog() override {
        ++initialised;
        SetDlgItemText(10, u"preset");
        MakeHyperLink(33, u"https://example.com/help", LinkAction::OpenUrl);
        return true;
    }
    void OnCommand(int id, CommandCode code) override {
        commands.emplace_back(id, code);
        if (id == 35) {
            EndDialog(35);
        }
        CDialog::OnCommand(id, code);
    }
    int OnNotify(const Notification& notification) override {
        notifications.push_back(notification);
        return 0;
    }
    void OnDestroy() override { ++destroyed; }
};

class DialogTest : public HeadlessTest {};

TEST_F(DialogTest, ModalDialogIsPlayedByItsScriptAndEndsWithTheDefaultButton) {
    CSampleDialog dialog;
    headless::QueueDialogScript([](CWindowDriver& user) {
        EXPECT_EQ(user.Caption(), u"Sample");
        EXPECT_EQ(user.Text(10), u"preset");
        EXPECT_TRUE(user.Type(11, u"secret"));
        EXPECT_EQ(user.ShownText(11), u"●●●●●●");
        EXPECT_TRUE(user.Click(12));
        EXPECT_FALSE(user.Click(34)) << "a disabled button cannot be pressed";
        EXPECT_TRUE(user.PressEnter());
    });
    EXPECT_EQ(dialog.DoModal(), 35);
    EXPECT_EQ(dialog.initialised, 1);
    EXPECT_EQ(dialog.destroyed, 1);
    EXPECT_FALSE(dialog.IsWindow());
    const std::vector<std::pair<int, CommandCode>> expected = {
        {11, CommandCode::EditChange}, {12, CommandCode::Clicked}, {35, CommandCode::Clicked}};
    EXPECT_EQ(dialog.commands, expected);
    ASSERT_EQ(headless::ModalDialogs().size(), 1u);
    EXPECT_EQ(headless::ModalDialogs()[0].templateId, 900);
}

TEST_F(DialogTest, DialogWithoutScriptIsCancelledAndTakesTheThreadLanguage) {
    win::SetThreadUILanguage(win::kLangChinesePRC);
    CSampleDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(headless::ModalDialogs().at(0).caption, u"示例");
}

TEST_F(DialogTest, MissingTemplateFailsWithoutWindow) {
    CDialog dialog(win::ModuleResources(), 999);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create());
    EXPECT_TRUE(headless::ModalDialogs().empty());
}

TEST_F(DialogTest, OwnerIsDisabledWhileTheModalDialogRuns) {
    CSampleDialog owner;
    ASSERT_TRUE(owner.Create());
    owner.ShowWindow(ShowCommand::Show);
    EXPECT_EQ(GetActiveWindow(), owner.GetHwnd());
    CSampleDialog modal;
    headless::QueueDialogScript([&](CWindowDriver& user) {
        EXPECT_FALSE(CWindowDriver(owner.GetHwnd()).IsEnabled());
        EXPECT_FALSE(CWindowDriver(owner.GetHwnd()).Click(12)) << "the owner takes no input";
        EXPECT_EQ(GetActiveWindow(), user.Handle());
        EXPECT_EQ(FindHostMainWindow(), owner.GetHwnd()) << "an owned dialog is never the host";
        user.PressEscape();
    });
    EXPECT_EQ(modal.DoModal(owner.GetHwnd()), IDCANCEL);
    EXPECT_TRUE(CWindowDriver(owner.GetHwnd()).IsEnabled());
    EXPECT_EQ(headless::ModalDialogs().at(0).owner, owner.GetHwnd());
}

TEST_F(DialogTest, HostMainWindowIsTheFirstVisibleUnownedWindow) {
    CSampleDialog hidden;
    CSampleDialog shown;
    CSampleDialog owned;
    ASSERT_TRUE(hidden.Create());
    EXPECT_EQ(FindHostMainWindow(), nullptr);
    ASSERT_TRUE(shown.Create());
    ASSERT_TRUE(owned.Create(shown.GetHwnd()));
    owned.ShowWindow(ShowCommand::Show);
    EXPECT_EQ(FindHostMainWindow(), nullptr) << "owned windows are skipped";
    shown.ShowWindow(ShowCommand::Show);
    EXPECT_EQ(FindHostMainWindow(), shown.GetHwnd());
    HWND gone = shown.GetHwnd();
    shown.DestroyWindow();
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(FindHostMainWindow(), nullptr);
}

TEST_F(DialogTest, RadioGroupsEndAtTheNextGroup) {
    CSampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(ShowCommand::Show);
    dialog.CheckDlgButton(23, CheckState::Checked);
    struct Case {
        int index;
        int expected;
    };
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{1, 1}, Case{3, -1}, Case{-1, -1}}) {
        dialog.CheckRadioGroup(20, c.index);
        EXPECT_EQ(dialog.GetRadioGroupIndex(20), c.expected) << c.index;
    }
    EXPECT_EQ(dialog.IsDlgButtonChecked(23), CheckState::Checked) << "another group is untouched";
    CWindowDriver user(dialog.GetHwnd());
    dialog.CheckRadioGroup(20, 1);
    EXPECT_TRUE(user.Click(20));
    EXPECT_EQ(dialog.GetRadioGroupIndex(20), 0);
    EXPECT_FALSE(user.Click(22)) << "a hidden radio cannot be clicked";
    EXPECT_EQ(dialog.IsDlgButtonChecked(23), CheckState::Checked);
}

TEST_F(DialogTest, SortedComboKeepsOrderDataAndSelection) {
    CSampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    for (const char16_t* face : {u"Noto Sans", u"arial", u"Liberation", u"DejaVu"}) {
        const int index = dialog.ComboAddString(30, face);
        dialog.ComboSetItemData(30, index, face[0]);
    }
    CWindowDriver user(dialog.GetHwnd());
    const std::vector<std::u16string> sorted = {u"arial", u"DejaVu", u"Liberation", u"Noto Sans"};
    EXPECT_EQ(user.Items(30), sorted);
    EXPECT_EQ(dialog.ComboGetItemData(30, 1), u'D');
    EXPECT_EQ(dialog.ComboSelectString(30, u"ARI"), 0) << "prefix, ignoring case";
    EXPECT_EQ(dialog.ComboSelectString(30, u"Times"), -1);
    EXPECT_EQ(dialog.ComboGetCurSel(30), 0) << "a failed search keeps the selection";
    EXPECT_FALSE(dialog.ComboSetCurSel(30, 4));
    EXPECT_EQ(dialog.ComboGetCurSel(30), -1);
    dialog.ComboResetContent(30);
    EXPECT_EQ(dialog.ComboGetCount(30), 0);
}

TEST_F(DialogTest, ListCellsNotifyOnlyRealChanges) {
    CSampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(ShowCommand::Show);
    dialog.ListInsertColumn(31, 0, u"On", 50);
    dialog.ListInsertColumn(31, 1, u"Match", 60);
    for (int row = 0; row < 2; ++row) {
        dialog.ListInsertItem(31, row, u"");
        dialog.ListSetCell(31, row, 0, CellKind::Check, u"");
        dialog.ListSetCell(31, row, 1, CellKind::Edit, u"80");
    }
    CWindowDriver user(dialog.GetHwnd());
    EXPECT_TRUE(user.ToggleCell(31, 1, 0));
    EXPECT_EQ(dialog.ListGetCellCheck(31, 1, 0), CheckState::Checked);
    EXPECT_EQ(dialog.ListGetSelectedRow(31), 1);
    EXPECT_TRUE(user.EditCell(31, 1, 1, u"80"));
    EXPECT_TRUE(user.EditCell(31, 1, 1, u"85%"));
    EXPECT_FALSE(user.EditCell(31, 1, 0, u"x")) << "a check cell is not edited in place";
    ASSERT_EQ(dialog.notifications.size(), 3u);
    EXPECT_EQ(dialog.notifications[0].code, NotifyCode::ItemChanged);
    EXPECT_EQ(dialog.notifications[1].code, NotifyCode::CellChanged);
    EXPECT_EQ(dialog.notifications[2].column, 1) << "the unchanged edit sent nothing";
    EXPECT_EQ(dialog.ListGetCellText(31, 1, 1), u"85%");
    dialog.ListDeleteAllItems(31);
    EXPECT_EQ(dialog.ListGetSelectedRow(31), -1);
    EXPECT_EQ(dialog.ListGetClientWidth(31), 186 * 6 / 4 - 4);
}

TEST_F(DialogTest, ProgressPositionStaysInsideTheRange) {
    CSampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ProgressSetRange(32, 0, 10);
    EXPECT_EQ(dialog.ProgressSetPos(32, 12), 0);
    EXPECT_EQ(dialog.ProgressGetPos(32), 10);
    dialog.ProgressSetPos(32, -3);
    EXPECT_EQ(dialog.ProgressGetPos(32), 0);
    EXPECT_EQ(dialog.ProgressGetRange(32), std::make_pair(0, 10));
}

TEST_F(DialogTest, HyperlinksOpenTheirAddressOrNotifyTheDialog) {
    CSampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(ShowCommand::Show);
    CWindowDriver user(dialog.GetHwnd());
    EXPECT_TRUE(user.Click(33));
    EXPECT_EQ(headless::OpenedTargets(), std::vector<std::string>{"https://example.com/help"});
    EXPECT_EQ(user.LinkLook(33), LinkStyle::Plain);
    dialog.MakeHyperLink(33, u"", LinkAction::NotifyOwner, LinkStyle::Underlined);
    EXPECT_EQ(user.LinkLook(33), LinkStyle::Underlined);
    EXPECT_TRUE(user.Click(33));
    ASSERT_EQ(dialog.notifications.size(), 1u);
    EXPECT_EQ(dialog.notifications[0].code, NotifyCode::Click);
    EXPECT_EQ(headless::OpenedTargets().size(), 1u);
}

TEST_F(DialogTest, ChildPanesGoWithTheirParent) {
    CSampleDialog parent;
    CDialog pane(win::ModuleResources(), 901);
    EXPECT_FALSE(pane.CreateChild(nullptr));
    ASSERT_TRUE(parent.Create());
    ASSERT_TRUE(pane.CreateChild(parent.GetHwnd()));
    EXPECT_FALSE(pane.Create()) << "one window per dialog object";
    pane.ShowWindow(ShowCommand::Show);
    EXPECT_EQ(FindHostMainWindow(), nullptr) << "a pane is no top-level window";
    parent.DestroyWindow();
    EXPECT_FALSE(pane.IsWindow());
    pane.SetDlgItemText(40, u"ignored");
    EXPECT_EQ(pane.GetDlgItemText(40), u"");
}

TEST_F(DialogTest, MenuCommandsReachTheDialog) {
    CSampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(ShowCommand::Show);
    CWindowDriver user(dialog.GetHwnd());
    EXPECT_FALSE(user.ChooseMenu(100)) << "no menu attached yet";
    ASSERT_TRUE(dialog.SetMenu(903));
    EXPECT_FALSE(dialog.SetMenu(904));
    EXPECT_TRUE(user.ChooseMenu(100));
    EXPECT_FALSE(user.ChooseMenu(101));
    ASSERT_EQ(dialog.commands.size(), 1u);
    EXPECT_EQ(dialog.commands[0], std::make_pair(100, CommandCode::Menu));
}

}  // namespace
}  // namespace quillora::ui
