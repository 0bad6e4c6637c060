#include "platform/ui/Dialog.h"

#include <algorithm>
#include <atomic>

#include "platform/ui/Backend.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Model.h"

namespace quillora::ui {

namespace detail {

// Hands a window's events to the dialog's protected handlers.
class CDialogEvents : public IWindowEvents {
public:
    explicit CDialogEvents(CDialog& dialog) : m_dialog(dialog) {}
    void HandleCommand(int id, CommandCode code) override { m_dialog.OnCommand(id, code); }
    int HandleNotify(const Notification& notification) override {
        return m_dialog.OnNotify(notification);
    }
    void HandleParentDestroyed() override { m_dialog.DestroyWindow(); }

private:
    CDialog& m_dialog;
};

}  // namespace detail

namespace {

using detail::Backend;
using detail::ControlState;
using detail::ListCell;
using detail::WindowState;

detail::CWindowRegistry& Registry() {
    return detail::CWindowRegistry::Instance();
}

std::atomic<std::uint64_t> g_showCounter{0};

// Changes a control and lets the view follow.
void Change(HWND window, int id, const std::function<void(ControlState&)>& action) {
    if (Registry().WithControl(window, id, action)) {
        Backend().RefreshControl(window, id);
    }
}

// Changes the window itself and lets the view follow.
void ChangeWindow(HWND window, const std::function<void(WindowState&)>& action) {
    if (Registry().With(window, action)) {
        Backend().RefreshWindow(window);
    }
}

template <typename T>
T Read(HWND window, int id, T fallback, const std::function<T(const ControlState&)>& read) {
    T value = fallback;
    Registry().WithControl(window, id, [&](ControlState& control) { value = read(control); });
    return value;
}

// Destroys the child panes of a window before the window itself goes.
void DestroyChildPanes(HWND window) {
    for (HWND child : Registry().Handles()) {
        HWND parent = nullptr;
        detail::IWindowEvents* events = nullptr;
        Registry().With(child, [&](WindowState& s) {
            parent = s.parent;
            events = s.events;
        });
        if (parent == window && events != nullptr) {
            events->HandleParentDestroyed();
        }
    }
}

}  // namespace

CDialog::CDialog(const win::CResourceModule& resources, int templateId)
    : m_resources(&resources),
      m_templateId(templateId),
      m_events(std::make_unique<detail::CDialogEvents>(*this)) {}

CDialog::CDialog(DialogTemplate source)
    : m_templateId(source.id),
      m_source(std::move(source)),
      m_events(std::make_unique<detail::CDialogEvents>(*this)) {}

CDialog::~CDialog() {
    if (IsWindow()) {
        // The derived part is gone by now, so OnDestroy cannot run any more.
        DestroyChildPanes(m_hwnd);
        Backend().DestroyView(m_hwnd);
        Registry().Remove(m_hwnd);
    }
}

bool CDialog::CreateWindow(HWND owner, HWND parent) {
    if (IsWindow()) {
        return false;
    }
    std::optional<DialogTemplate> source = m_source;
    if (m_resources != nullptr) {
        source = LoadDialogTemplate(*m_resources, m_templateId);
    }
    if (!source) {
        return false;
    }
    m_hwnd = Registry().Create(*source, owner, parent, m_events.get());
    Backend().CreateView(m_hwnd);
    OnInitDialog();
    return true;
}

int CDialog::DoModal(HWND owner) {
    if (!Registry().IsLive(owner)) {
        owner = nullptr;
    }
    if (!CreateWindow(owner, nullptr)) {
        return -1;
    }
    HWND self = m_hwnd;
    bool endedInInit = false;
    Registry().With(self, [&](WindowState& s) {
        s.modal = true;
        endedInInit = s.ended;
    });
    ChangeWindow(owner, [](WindowState& s) { s.enabled = false; });
    if (!endedInInit) {
        ShowWindow(ShowCommand::Show);
        Backend().RunModal(self);
    }
    int result = IDCANCEL;
    Registry().With(self, [&](WindowState& s) { result = s.result; });
    ChangeWindow(owner, [](WindowState& s) { s.enabled = true; });
    DestroyWindow();
    return result;
}

bool CDialog::Create(HWND owner) {
    return CreateWindow(Registry().IsLive(owner) ? owner : nullptr, nullptr);
}

bool CDialog::CreateChild(HWND parent) {
    return Registry().IsLive(parent) && CreateWindow(nullptr, parent);
}

bool CDialog::DestroyWindow() {
    if (!IsWindow()) {
        return false;
    }
    HWND self = m_hwnd;
    OnDestroy();
    DestroyChildPanes(self);
    bool modal = false;
    Registry().With(self, [&](WindowState& s) { modal = s.modal && !s.ended; });
    Backend().DestroyView(self);
    Registry().Remove(self);
    if (modal) {
        Backend().EndModal(self);
    }
    m_hwnd = nullptr;
    return true;
}

void CDialog::EndDialog(int result) {
    bool modal = false;
    if (!Registry().With(m_hwnd, [&](WindowState& s) {
            s.result = result;
            s.ended = true;
            modal = s.modal;
        })) {
        return;
    }
    if (modal) {
        Backend().EndModal(m_hwnd);
    } else {
        ShowWindow(ShowCommand::Hide);
    }
}

HWND CDialog::GetHwnd() const {
    return IsWindow() ? m_hwnd.load() : nullptr;
}

bool CDialog::IsWindow() const {
    return m_hwnd != nullptr && Registry().IsLive(m_hwnd);
}

void CDialog::ShowWindow(ShowCommand command) {
    ChangeWindow(m_hwnd, [&](WindowState& s) {
        s.visible = command == ShowCommand::Show;
        if (s.visible) {
            s.shownAt = ++g_showCounter;
        }
    });
}

void CDialog::SetWindowText(std::u16string_view text) {
    ChangeWindow(m_hwnd, [&](WindowState& s) { s.caption = text; });
}

std::u16string CDialog::GetWindowText() const {
    std::u16string caption;
    Registry().With(m_hwnd, [&](WindowState& s) { caption = s.caption; });
    return caption;
}

void CDialog::CenterWindow() {
    ChangeWindow(m_hwnd, [](WindowState& s) { s.centred = true; });
}

void CDialog::SetIcon(std::string_view png) {
    ChangeWindow(m_hwnd, [&](WindowState& s) { s.icon = png; });
}

bool CDialog::SetMenu(int menuId) {
    if (m_resources == nullptr) {
        return false;
    }
    auto menu = LoadMenuTemplate(*m_resources, menuId);
    if (!menu) {
        return false;
    }
    ChangeWindow(m_hwnd, [&](WindowState& s) { s.menu = std::move(menu); });
    return true;
}

void CDialog::SetBackgroundColor(COLORREF color) {
    ChangeWindow(m_hwnd, [&](WindowState& s) { s.background = color; });
}

void CDialog::RedrawWindow() {
    ChangeWindow(m_hwnd, [](WindowState& s) { ++s.redraws; });
}

bool CDialog::HasDlgItem(int id) const {
    return Registry().WithControl(m_hwnd, id, [](ControlState&) {});
}

void CDialog::SetDlgItemText(int id, std::u16string_view text) {
    Change(m_hwnd, id, [&](ControlState& c) { c.text = text; });
}

std::u16string CDialog::GetDlgItemText(int id) const {
    return Read<std::u16string>(m_hwnd, id, {}, [](const ControlState& c) { return c.text; });
}

void CDialog::EnableDlgItem(int id) {
    Change(m_hwnd, id, [](ControlState& c) { c.enabled = true; });
}

void CDialog::DisableDlgItem(int id) {
    Change(m_hwnd, id, [](ControlState& c) { c.enabled = false; });
}

bool CDialog::IsDlgItemEnabled(int id) const {
    return Read<bool>(m_hwnd, id, false, [](const ControlState& c) { return c.enabled; });
}

void CDialog::ShowDlgItem(int id) {
    Change(m_hwnd, id, [](ControlState& c) { c.visible = true; });
}

void CDialog::HideDlgItem(int id) {
    Change(m_hwnd, id, [](ControlState& c) { c.visible = false; });
}

bool CDialog::IsDlgItemVisible(int id) const {
    return Read<bool>(m_hwnd, id, false, [](const ControlState& c) { return c.visible; });
}

void CDialog::SetFocus(int id) {
    if (HasDlgItem(id)) {
        Registry().With(m_hwnd, [&](WindowState& s) { s.focus = id; });
        Backend().RefreshControl(m_hwnd, id);
    }
}

int CDialog::GetFocus() const {
    int focus = 0;
    Registry().With(m_hwnd, [&](WindowState& s) { focus = s.focus; });
    return focus;
}

void CDialog::SetDlgItemFont(int id, std::u16string_view face, int points) {
    Change(m_hwnd, id, [&](ControlState& c) {
        c.fontFace = face;
        c.fontPoints = points;
    });
}

void CDialog::CheckDlgButton(int id, CheckState state) {
    Change(m_hwnd, id, [&](ControlState& c) { c.check = state; });
}

CheckState CDialog::IsDlgButtonChecked(int id) const {
    return Read<CheckState>(m_hwnd, id, CheckState::Unchecked,
                            [](const ControlState& c) { return c.check; });
}

void CDialog::CheckRadioGroup(int firstId, int index) {
    std::vector<int> changed;
    Registry().With(m_hwnd,
                    [&](WindowState& s) { changed = detail::CheckRadioGroup(s, firstId, index); });
    for (int id : changed) {
        Backend().RefreshControl(m_hwnd, id);
    }
}

int CDialog::GetRadioGroupIndex(int firstId) const {
    int index = -1;
    Registry().With(m_hwnd, [&](WindowState& s) { index = detail::CheckedRadioIndex(s, firstId); });
    return index;
}

int CDialog::ComboAddString(int id, std::u16string_view text) {
    int index = -1;
    Change(m_hwnd, id, [&](ControlState& c) { index = detail::AddComboItem(c, text); });
    return index;
}

void CDialog::ComboResetContent(int id) {
    Change(m_hwnd, id, [](ControlState& c) {
        c.items.clear();
        c.selection = -1;
    });
}

int CDialog::ComboGetCount(int id) const {
    return Read<int>(m_hwnd, id, 0,
                     [](const ControlState& c) { return static_cast<int>(c.items.size()); });
}

std::u16string CDialog::ComboGetText(int id, int index) const {
    return Read<std::u16string>(m_hwnd, id, {}, [&](const ControlState& c) {
        return index >= 0 && index < static_cast<int>(c.items.size()) ? c.items[index].text
                                                                      : std::u16string();
    });
}

void CDialog::ComboSetItemData(int id, int index, std::intptr_t data) {
    Registry().WithControl(m_hwnd, id, [&](ControlState& c) {
        if (index >= 0 && index < static_cast<int>(c.items.size())) {
            c.items[index].data = data;
        }
    });
}

std::intptr_t CDialog::ComboGetItemData(int id, int index) const {
    return Read<std::intptr_t>(m_hwnd, id, 0, [&](const ControlState& c) -> std::intptr_t {
        return index >= 0 && index < static_cast<int>(c.items.size()) ? c.items[index].data : 0;
    });
}

bool CDialog::ComboSetCurSel(int id, int index) {
    bool valid = false;
    Change(m_hwnd, id, [&](ControlState& c) {
        valid = index == -1 || detail::IsItemIndex(c, index);
        c.selection = valid ? index : -1;
    });
    return valid && index >= 0;
}

int CDialog::ComboGetCurSel(int id) const {
    return Read<int>(m_hwnd, id, -1, [](const ControlState& c) { return c.selection; });
}

int CDialog::ComboSelectString(int id, std::u16string_view prefix) {
    int found = -1;
    Change(m_hwnd, id, [&](ControlState& c) {
        found = detail::FindComboItem(c, prefix);
        if (found >= 0) {
            c.selection = found;
        }
    });
    return found;
}

void CDialog::ListInsertColumn(int id, int column, std::u16string_view title, int widthPixels) {
    Change(m_hwnd, id, [&](ControlState& c) {
        int at = std::clamp(column, 0, static_cast<int>(c.columns.size()));
        c.columns.insert(c.columns.begin() + at, {std::u16string(title), widthPixels});
    });
}

int CDialog::ListGetColumnCount(int id) const {
    return Read<int>(m_hwnd, id, 0,
                     [](const ControlState& c) { return static_cast<int>(c.columns.size()); });
}

int CDialog::ListGetColumnWidth(int id, int column) const {
    return Read<int>(m_hwnd, id, 0, [&](const ControlState& c) {
        return column >= 0 && column < static_cast<int>(c.columns.size()) ? c.columns[column].width
                                                                          : 0;
    });
}

int CDialog::ListGetClientWidth(int id) const {
    int width = 0;
    Registry().With(m_hwnd, [&](WindowState& s) {
        if (ControlState* c = s.Find(id)) {
            // Less the two borders of a sunken list.
            width = std::max(0, c->source.rect.width * s.baseUnitX / 4 - 4);
        }
    });
    return width;
}

void CDialog::ListDeleteAllItems(int id) {
    Change(m_hwnd, id, [](ControlState& c) {
        c.rows.clear();
        c.selection = -1;
    });
}

int CDialog::ListInsertItem(int id, int row, std::u16string_view text) {
    int at = -1;
    Change(m_hwnd, id, [&](ControlState& c) {
        if (c.source.kind != ControlKind::ListView) {
            return;
        }
        at = std::clamp(row, 0, static_cast<int>(c.rows.size()));
        std::vector<ListCell> cells(std::max<std::size_t>(1, c.columns.size()));
        cells[0].text = text;
        c.rows.insert(c.rows.begin() + at, std::move(cells));
        if (c.selection >= at) {
            ++c.selection;
        }
    });
    return at;
}

int CDialog::ListGetItemCount(int id) const {
    return Read<int>(m_hwnd, id, 0,
                     [](const ControlState& c) { return static_cast<int>(c.rows.size()); });
}

void CDialog::ListSetCell(int id, int row, int column, CellKind kind, std::u16string_view text) {
    Change(m_hwnd, id, [&](ControlState& c) {
        if (ListCell* cell = detail::Cell(c, row, column)) {
            cell->kind = kind;
            cell->text = text;
        }
    });
}

void CDialog::ListSetCellCheck(int id, int row, int column, CheckState state) {
    Change(m_hwnd, id, [&](ControlState& c) {
        if (ListCell* cell = detail::Cell(c, row, column)) {
            cell->check = state;
        }
    });
}

std::u16string CDialog::ListGetCellText(int id, int row, int column) const {
    std::u16string text;
    Registry().WithControl(m_hwnd, id, [&](ControlState& c) {
        if (ListCell* cell = detail::Cell(c, row, column)) {
            text = cell->text;
        }
    });
    return text;
}

CheckState CDialog::ListGetCellCheck(int id, int row, int column) const {
    CheckState state = CheckState::Unchecked;
    Registry().WithControl(m_hwnd, id, [&](ControlState& c) {
        if (ListCell* cell = detail::Cell(c, row, column)) {
            state = cell->check;
        }
    });
    return state;
}

CellKind CDialog::ListGetCellKind(int id, int row, int column) const {
    CellKind kind = CellKind::Text;
    Registry().WithControl(m_hwnd, id, [&](ControlState& c) {
        if (ListCell* cell = detail::Cell(c, row, column)) {
            kind = cell->kind;
        }
    });
    return kind;
}

void CDialog::ListSelectRow(int id, int row) {
    Change(m_hwnd, id,
           [&](ControlState& c) { c.selection = detail::IsItemIndex(c, row) ? row : -1; });
}

int CDialog::ListGetSelectedRow(int id) const {
    return Read<int>(m_hwnd, id, -1, [](const ControlState& c) { return c.selection; });
}

void CDialog::TabInsertItem(int id, int index, std::u16string_view title) {
    Change(m_hwnd, id, [&](ControlState& c) {
        int at = std::clamp(index, 0, static_cast<int>(c.tabs.size()));
        c.tabs.insert(c.tabs.begin() + at, {std::u16string(title), nullptr});
        if (c.selection < 0) {
            c.selection = 0;
        } else if (c.selection >= at && c.tabs.size() > 1) {
            ++c.selection;
        }
    });
}

void CDialog::TabSetPage(int id, int index, HWND pane) {
    Change(m_hwnd, id, [&](ControlState& c) {
        if (index >= 0 && index < static_cast<int>(c.tabs.size())) {
            c.tabs[index].page = pane;
        }
    });
}

int CDialog::TabGetCount(int id) const {
    return Read<int>(m_hwnd, id, 0,
                     [](const ControlState& c) { return static_cast<int>(c.tabs.size()); });
}

void CDialog::TabSetCurSel(int id, int index) {
    std::vector<std::pair<HWND, bool>> pages;
    Change(m_hwnd, id, [&](ControlState& c) {
        if (index < 0 || index >= static_cast<int>(c.tabs.size())) {
            return;
        }
        c.selection = index;
        for (int i = 0; i < static_cast<int>(c.tabs.size()); ++i) {
            pages.emplace_back(c.tabs[i].page, i == index);
        }
    });
    for (auto [page, shown] : pages) {
        ChangeWindow(page, [&](WindowState& s) {
            s.visible = shown;
            if (shown) {
                s.shownAt = ++g_showCounter;
            }
        });
    }
}

int CDialog::TabGetCurSel(int id) const {
    return Read<int>(m_hwnd, id, -1, [](const ControlState& c) { return c.selection; });
}

HWND CDialog::TabGetPage(int id, int index) const {
    return Read<HWND>(m_hwnd, id, nullptr, [&](const ControlState& c) -> HWND {
        return index >= 0 && index < static_cast<int>(c.tabs.size()) ? c.tabs[index].page : nullptr;
    });
}

void CDialog::ProgressSetRange(int id, int low, int high) {
    Change(m_hwnd, id, [&](ControlState& c) {
        c.rangeLow = low;
        c.rangeHigh = high;
        c.position = std::clamp(c.position, std::min(low, high), std::max(low, high));
    });
}

std::pair<int, int> CDialog::ProgressGetRange(int id) const {
    return Read<std::pair<int, int>>(m_hwnd, id, {0, 0}, [](const ControlState& c) {
        return std::pair<int, int>(c.rangeLow, c.rangeHigh);
    });
}

int CDialog::ProgressSetPos(int id, int position) {
    int previous = 0;
    Change(m_hwnd, id, [&](ControlState& c) {
        previous = c.position;
        c.position = std::clamp(position, std::min(c.rangeLow, c.rangeHigh),
                                std::max(c.rangeLow, c.rangeHigh));
    });
    return previous;
}

int CDialog::ProgressGetPos(int id) const {
    return Read<int>(m_hwnd, id, 0, [](const ControlState& c) { return c.position; });
}

void CDialog::ProgressSetStep(int id, int step) {
    Registry().WithControl(m_hwnd, id, [&](ControlState& c) { c.step = step; });
}

void CDialog::UpDownSetBuddy(int id, int buddyId) {
    Change(m_hwnd, id, [&](ControlState& c) { c.buddy = buddyId; });
}

int CDialog::UpDownGetBuddy(int id) const {
    return Read<int>(m_hwnd, id, 0, [](const ControlState& c) { return c.buddy; });
}

void CDialog::MakeHyperLink(int id, std::u16string_view url, LinkAction action, LinkStyle style) {
    Change(m_hwnd, id, [&](ControlState& c) {
        c.link = true;
        c.linkUrl = url;
        c.linkAction = action;
        c.linkStyle = style;
    });
}

void CDialog::SetPicture(int id, std::string_view png) {
    Change(m_hwnd, id, [&](ControlState& c) { c.picture = png; });
}

void CDialog::OnCommand(int id, CommandCode) {
    if (id != IDOK && id != IDCANCEL) {
        return;
    }
    bool modal = false;
    Registry().With(m_hwnd, [&](WindowState& s) { modal = s.modal; });
    if (modal) {
        EndDialog(id);
    }
}

int CDialog::OnNotify(const Notification&) {
    return 0;
}

}  // namespace quillora::ui
