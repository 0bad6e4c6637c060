#pragma once

// Plays the user of windows kept in memory: tests (or scripts) fill fields, pick items, press
// buttons and answer message boxes, and read back everything that was shown.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Export.h"
#include "platform/ui/Template.h"
#include "platform/ui/Types.h"
#include "platform/win/Locale.h"

namespace quillora::ui::headless {

// Makes windows live in memory for the rest of the process; false when real windows are in use.
QPLATFORM_API bool UseHeadlessBackend();

// One window as the user sees it. Actions are refused (false) on controls that are missing,
// hidden or disabled, as a user could not reach them; they run on the window's thread (at once
// when called there, else queued for its message loop).
class QPLATFORM_API CWindowDriver {
public:
    explicit CWindowDriver(HWND window) : m_window(window) {}

    HWND Handle() const { return m_window; }
    bool IsOpen() const;
    bool IsVisible() const;
    bool IsEnabled() const;
    int TemplateId() const;
    std::u16string Caption() const;
    // PNG bytes of the window icon.
    std::string Icon() const;
    std::optional<COLORREF> Background() const;
    std::optional<MenuTemplate> Menu() const;
    // How often the window was repainted on request.
    int Redraws() const;
    // Ids of every control, in template order (labels included as kStaticId).
    std::vector<int> ControlIds() const;

    bool Has(int id) const;
    ControlKind Kind(int id) const;
    std::u16string Text(int id) const;
    // The text as it appears on screen: bullets in password edits.
    std::u16string ShownText(int id) const;
    bool IsControlEnabled(int id) const;
    bool IsControlVisible(int id) const;
    CheckState Checked(int id) const;
    std::vector<std::u16string> Items(int id) const;
    int Selection(int id) const;
    std::vector<std::u16string> Columns(int id) const;
    int RowCount(int id) const;
    std::u16string Cell(int id, int row, int column) const;
    CheckState CellCheck(int id, int row, int column) const;
    std::vector<std::u16string> Tabs(int id) const;
    // The page window of tab `index`.
    CWindowDriver Page(int id, int index) const;
    std::pair<int, int> Range(int id) const;
    int Position(int id) const;
    int Buddy(int id) const;
    std::u16string LinkUrl(int id) const;
    LinkStyle LinkLook(int id) const;
    std::string Picture(int id) const;
    std::u16string FontFace(int id) const;
    int Focus() const;

    // Replaces an edit's text as if typed.
    bool Type(int id, std::u16string_view text);
    // Clicks a button, check box, radio button or hyperlink.
    bool Click(int id);
    // Picks an item of a combo box, a row of a list view or a tab.
    bool Select(int id, int index);
    // Picks the combo item with this exact text.
    bool Select(int id, std::u16string_view text);
    // Clicks a check-box cell of the selected row (selecting the row first).
    bool ToggleCell(int id, int row, int column);
    // Edits an edit cell in place and commits it with Enter.
    bool EditCell(int id, int row, int column, std::u16string_view text);
    // Presses Enter: the default button, else OK.
    bool PressEnter();
    // Presses Esc (or the close box): Cancel.
    bool PressEscape();
    // Chooses a command of the window's menu.
    bool ChooseMenu(int command);

private:
    HWND m_window;
};

// A plan for the next modal window; it runs when the window is shown and may close it. A window
// still open afterwards gets Esc, as a user walking away would press it.
using DialogScript = std::function<void(CWindowDriver&)>;
QPLATFORM_API void QueueDialogScript(DialogScript script);
// The button the next message box answers with; without one it takes its default button.
QPLATFORM_API void QueueMessageBoxAnswer(int button);
// What the next colour dialog returns; without one it is cancelled.
QPLATFORM_API void QueueColorAnswer(std::optional<COLORREF> color);

struct ShownMessageBox {
    HWND owner = nullptr;
    std::u16string text;
    std::u16string caption;
    unsigned style = 0;
    win::LANGID language = 0;
    std::vector<std::u16string> buttons;
    bool userIcon = false;
    int answer = 0;
};

struct ShownDialog {
    int templateId = 0;
    std::u16string caption;
    HWND owner = nullptr;
};

struct ShownColorDialog {
    HWND owner = nullptr;
    COLORREF initial = 0;
};

// Every message box shown so far, in order.
QPLATFORM_API std::vector<ShownMessageBox> MessageBoxes();
// Every colour dialog shown so far, in order.
QPLATFORM_API std::vector<ShownColorDialog> ColorDialogs();
// Every modal window run so far, in order.
QPLATFORM_API std::vector<ShownDialog> ModalDialogs();
// Every URL or folder handed to the desktop so far.
QPLATFORM_API std::vector<std::string> OpenedTargets();
// Forgets the records and every queued script and answer.
QPLATFORM_API void ResetRecords();
// Scripts or answers that nothing used yet.
QPLATFORM_API std::size_t PendingScripts();

// The most recently created live window on this template, if any.
QPLATFORM_API std::optional<CWindowDriver> FindWindow(int templateId);

}  // namespace quillora::ui::headless
