#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Export.h"
#include "platform/ui/Template.h"
#include "platform/ui/Types.h"
#include "platform/win/Resources.h"

namespace quillora::ui {

namespace detail {
class IWindowEvents;
class CDialogEvents;
}  // namespace detail

// A dialog window built from a DIALOG template. Derived classes react to initialisation,
// commands and notifications, and talk to their controls by id only.
class QPLATFORM_API CDialog {
public:
    // A dialog on template `templateId` of `resources`, taken in the thread UI language when the
    // window is created.
    CDialog(const win::CResourceModule& resources, int templateId);
    // A dialog on a template the caller built.
    explicit CDialog(DialogTemplate source);
    // Destroys the window if it still exists.
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog modally over `owner` (disabled meanwhile); returns the EndDialog result,
    // -1 when the template is missing.
    int DoModal(HWND owner = nullptr);
    // Creates the dialog modeless and hidden, owned by `owner`; false when the template is missing.
    bool Create(HWND owner = nullptr);
    // Creates the dialog as a hidden child pane of `parent` (tab pages, property pages).
    bool CreateChild(HWND parent);
    // Destroys the window and its child panes; false when there was none.
    bool DestroyWindow();
    // Ends a modal dialog with `result`; hides a modeless one.
    void EndDialog(int result);

    // The window, or null before Create and after the window is destroyed.
    HWND GetHwnd() const;
    // True while the window exists.
    bool IsWindow() const;
    // The id of the template this dialog is built on.
    int TemplateId() const { return m_templateId; }

    // --- the window itself ---
    // Shows or hides the window.
    void ShowWindow(ShowCommand command);
    // Sets the caption.
    void SetWindowText(std::u16string_view text);
    // The caption.
    std::u16string GetWindowText() const;
    // Centres the window over its owner when first shown, else over the screen.
    void CenterWindow();
    // Sets the big and small window icon from PNG bytes.
    void SetIcon(std::string_view png);
    // Attaches menu `menuId` of the dialog's resources; false when it is missing.
    bool SetMenu(int menuId);
    // Paints the dialog and its labels on this colour instead of the default face colour.
    void SetBackgroundColor(COLORREF color);
    // Invalidates and repaints the window at once.
    void RedrawWindow();

    // --- every control ---
    // True when the template has a control with this id.
    bool HasDlgItem(int id) const;
    // Sets a control's text (label, edit, button caption).
    void SetDlgItemText(int id, std::u16string_view text);
    // A control's text; empty for a missing control.
    std::u16string GetDlgItemText(int id) const;
    // Lets the user use a control again.
    void EnableDlgItem(int id);
    // Greys a control out.
    void DisableDlgItem(int id);
    // False for disabled and missing controls.
    bool IsDlgItemEnabled(int id) const;
    // Shows a control.
    void ShowDlgItem(int id);
    // Hides a control.
    void HideDlgItem(int id);
    // False for hidden and missing controls.
    bool IsDlgItemVisible(int id) const;
    // Gives the keyboard focus to a control.
    void SetFocus(int id);
    // The control with the focus, 0 when none.
    int GetFocus() const;
    // Draws a control's text in another face and size (points).
    void SetDlgItemFont(int id, std::u16string_view face, int points);

    // --- check boxes and radio buttons ---
    // Sets a check box or radio button alone (the rest of its group is left as it is).
    void CheckDlgButton(int id, CheckState state);
    // The state of a check box or radio button.
    CheckState IsDlgButtonChecked(int id) const;
    // Checks the radio at `index` of the group starting at `firstId` and clears the others; an
    // index outside the group clears them all.
    void CheckRadioGroup(int firstId, int index);
    // The index of the checked radio of the group starting at `firstId`, -1 when none.
    int GetRadioGroupIndex(int firstId) const;

    // --- combo boxes (drop-down lists) ---
    // Adds an item (in sorted position for kStyleSort combos); returns its index, -1 on error.
    int ComboAddString(int id, std::u16string_view text);
    // Removes every item and the selection.
    void ComboResetContent(int id);
    // The number of items.
    int ComboGetCount(int id) const;
    // The text of an item; empty outside the list.
    std::u16string ComboGetText(int id, int index) const;
    // Attaches a number to an item.
    void ComboSetItemData(int id, int index, std::intptr_t data);
    // The number attached to an item; 0 outside the list.
    std::intptr_t ComboGetItemData(int id, int index) const;
    // Selects an item (-1: none); false when the index is out of range.
    bool ComboSetCurSel(int id, int index);
    // The selected item, -1 when none.
    int ComboGetCurSel(int id) const;
    // Selects the first item that begins with `prefix`, ignoring letter case; its index or -1.
    int ComboSelectString(int id, std::u16string_view prefix);

    // --- list views (report mode) ---
    // Inserts a column before `column` (clamped to the end).
    void ListInsertColumn(int id, int column, std::u16string_view title, int widthPixels);
    // The number of columns.
    int ListGetColumnCount(int id) const;
    // A column's width in pixels.
    int ListGetColumnWidth(int id, int column) const;
    // Width of the list's client area in pixels.
    int ListGetClientWidth(int id) const;
    // Removes every row and the selection.
    void ListDeleteAllItems(int id);
    // Inserts a row at `row` (clamped to the end) with text in column 0; returns its index.
    int ListInsertItem(int id, int row, std::u16string_view text);
    // The number of rows.
    int ListGetItemCount(int id) const;
    // Sets a cell's kind and text.
    void ListSetCell(int id, int row, int column, CellKind kind, std::u16string_view text);
    // Ticks or clears a check-box cell.
    void ListSetCellCheck(int id, int row, int column, CheckState state);
    // A cell's text; empty outside the list.
    std::u16string ListGetCellText(int id, int row, int column) const;
    // A check-box cell's state.
    CheckState ListGetCellCheck(int id, int row, int column) const;
    // What a cell holds.
    CellKind ListGetCellKind(int id, int row, int column) const;
    // Selects a row (-1 or a row outside the list: none).
    void ListSelectRow(int id, int row);
    // The selected row, -1 when none.
    int ListGetSelectedRow(int id) const;

    // --- tab controls ---
    // Inserts a tab before `index` (clamped to the end); the first tab starts selected.
    void TabInsertItem(int id, int index, std::u16string_view title);
    // Shows `pane` (a child pane of this dialog) as the page of tab `index`.
    void TabSetPage(int id, int index, HWND pane);
    // The number of tabs.
    int TabGetCount(int id) const;
    // Selects a tab, shows its page and hides the others.
    void TabSetCurSel(int id, int index);
    // The selected tab, -1 when none.
    int TabGetCurSel(int id) const;
    // The pane shown by a tab, or null.
    HWND TabGetPage(int id, int index) const;

    // --- progress bars ---
    // Sets the range; the position moves into it.
    void ProgressSetRange(int id, int low, int high);
    // The range as (low, high).
    std::pair<int, int> ProgressGetRange(int id) const;
    // Sets the position (clamped to the range); returns the previous one.
    int ProgressSetPos(int id, int position);
    // The position.
    int ProgressGetPos(int id) const;
    // Sets the step increment.
    void ProgressSetStep(int id, int step);

    // --- up-down controls ---
    // Attaches the up-down control to the edit it steps.
    void UpDownSetBuddy(int id, int buddyId);
    // The id of the attached edit, 0 when none.
    int UpDownGetBuddy(int id) const;

    // --- labels turned into hyperlinks, pictures ---
    // Turns a label into a hyperlink that opens `url` or notifies the dialog.
    void MakeHyperLink(int id, std::u16string_view url, LinkAction action,
                       LinkStyle style = LinkStyle::Plain);
    // Shows PNG bytes in a picture control.
    void SetPicture(int id, std::string_view png);

protected:
    // After the window and its controls exist, before it is shown.
    virtual bool OnInitDialog() { return true; }
    // A control or menu item sent a command. By default IDOK and IDCANCEL end a modal dialog.
    virtual void OnCommand(int id, CommandCode code);
    // A control sent a notification; the answer goes back to the control.
    virtual int OnNotify(const Notification& notification);
    // The window is about to be destroyed.
    virtual void OnDestroy() {}

    // The resources the template came from (null when built from a template object).
    const win::CResourceModule* Resources() const { return m_resources; }

private:
    friend class detail::CDialogEvents;
    bool CreateWindow(HWND owner, HWND parent);

    const win::CResourceModule* m_resources = nullptr;
    int m_templateId = 0;
    std::optional<DialogTemplate> m_source;
    // Atomic because a job thread may update a window while its own thread destroys it.
    std::atomic<HWND> m_hwnd{nullptr};
    std::unique_ptr<detail::IWindowEvents> m_events;
};

}  // namespace quillora::ui
