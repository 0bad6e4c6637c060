#include "platform/ui/headless/HeadlessUser.h"

#include "platform/ui/BackendChoice.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Model.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/headless/HeadlessState.h"

namespace quillora::ui::headless {
namespace {

using detail::CHeadlessState;
using quillora::ui::detail::ClickControl;
using quillora::ui::detail::CommitCellEdit;
using quillora::ui::detail::ControlState;
using quillora::ui::detail::CWindowRegistry;
using quillora::ui::detail::ExistingCell;
using quillora::ui::detail::Reach;
using quillora::ui::detail::SelectItem;
using quillora::ui::detail::TypeText;
using quillora::ui::detail::WindowState;

CWindowRegistry& Registry() {
    return CWindowRegistry::Instance();
}

template <typename T>
T ReadWindow(HWND window, T fallback, const std::function<T(WindowState&)>& read) {
    T value = fallback;
    Registry().With(window, [&](WindowState& s) { value = read(s); });
    return value;
}

template <typename T>
T ReadControl(HWND window, int id, T fallback, const std::function<T(ControlState&)>& read) {
    T value = fallback;
    Registry().WithControl(window, id, [&](ControlState& c) { value = read(c); });
    return value;
}

void Command(HWND window, int id, CommandCode code) {
    quillora::ui::detail::DeliverCommand(window, id, code);
}

}  // namespace

bool UseHeadlessBackend() {
    return ChooseUiBackend(UiBackend::Headless);
}

bool CWindowDriver::IsOpen() const {
    return Registry().IsLive(m_window);
}

bool CWindowDriver::IsVisible() const {
    return ReadWindow<bool>(m_window, false, [](WindowState& s) { return s.visible; });
}

bool CWindowDriver::IsEnabled() const {
    return ReadWindow<bool>(m_window, false, [](WindowState& s) { return s.enabled; });
}

int CWindowDriver::TemplateId() const {
    return ReadWindow<int>(m_window, 0, [](WindowState& s) { return s.source.id; });
}

std::u16string CWindowDriver::Caption() const {
    return ReadWindow<std::u16string>(m_window, {}, [](WindowState& s) { return s.caption; });
}

std::string CWindowDriver::Icon() const {
    return ReadWindow<std::string>(m_window, {}, [](WindowState& s) { return s.icon; });
}

std::optional<COLORREF> CWindowDriver::Background() const {
    return ReadWindow<std::optional<COLORREF>>(m_window, std::nullopt,
                                               [](WindowState& s) { return s.background; });
}

std::optional<MenuTemplate> CWindowDriver::Menu() const {
    return ReadWindow<std::optional<MenuTemplate>>(m_window, std::nullopt,
                                                   [](WindowState& s) { return s.menu; });
}

int CWindowDriver::Redraws() const {
    return ReadWindow<int>(m_window, 0, [](WindowState& s) { return s.redraws; });
}

std::vector<int> CWindowDriver::ControlIds() const {
    return ReadWindow<std::vector<int>>(m_window, {}, [](WindowState& s) {
        std::vector<int> ids;
        for (const ControlState& c : s.controls) {
            ids.push_back(c.source.id);
        }
        return ids;
    });
}

bool CWindowDriver::Has(int id) const {
    return Registry().WithControl(m_window, id, [](ControlState&) {});
}

ControlKind CWindowDriver::Kind(int id) const {
    return ReadControl<ControlKind>(m_window, id, ControlKind::Label,
                                    [](ControlState& c) { return c.source.kind; });
}

std::u16string CWindowDriver::Text(int id) const {
    return ReadControl<std::u16string>(m_window, id, {}, [](ControlState& c) { return c.text; });
}

std::u16string CWindowDriver::ShownText(int id) const {
    return ReadControl<std::u16string>(m_window, id, {}, [](ControlState& c) {
        return (c.source.style & kStylePassword) != 0 ? std::u16string(c.text.size(), u'●')
                                                      : c.text;
    });
}

bool CWindowDriver::IsControlEnabled(int id) const {
    return ReadControl<bool>(m_window, id, false, [](ControlState& c) { return c.enabled; });
}

bool CWindowDriver::IsControlVisible(int id) const {
    return ReadControl<bool>(m_window, id, false, [](ControlState& c) { return c.visible; });
}

CheckState CWindowDriver::Checked(int id) const {
    return ReadControl<CheckState>(m_window, id, CheckState::Unchecked,
                                   [](ControlState& c) { return c.check; });
}

std::vector<std::u16string> CWindowDriver::Items(int id) const {
    return ReadControl<std::vector<std::u16string>>(m_window, id, {}, [](ControlState& c) {
        std::vector<std::u16string> items;
        for (const auto& item : c.items) {
            items.push_back(item.text);
        }
        return items;
    });
}

int CWindowDriver::Selection(int id) const {
    return ReadControl<int>(m_window, id, -1, [](ControlState& c) { return c.selection; });
}

std::vector<std::u16string> CWindowDriver::Columns(int id) const {
    return ReadControl<std::vector<std::u16string>>(m_window, id, {}, [](ControlState& c) {
        std::vector<std::u16string> titles;
        for (const auto& column : c.columns) {
            titles.push_back(column.title);
        }
        return titles;
    });
}

int CWindowDriver::RowCount(int id) const {
    return ReadControl<int>(m_window, id, 0,
                            [](ControlState& c) { return static_cast<int>(c.rows.size()); });
}

std::u16string CWindowDriver::Cell(int id, int row, int column) const {
    return ReadControl<std::u16string>(m_window, id, {}, [&](ControlState& c) {
        const quillora::ui::detail::ListCell* cell = ExistingCell(c, row, column);
        return cell != nullptr ? cell->text : std::u16string();
    });
}

CheckState CWindowDriver::CellCheck(int id, int row, int column) const {
    return ReadControl<CheckState>(m_window, id, CheckState::Unchecked, [&](ControlState& c) {
        const quillora::ui::detail::ListCell* cell = ExistingCell(c, row, column);
        return cell != nullptr ? cell->check : CheckState::Unchecked;
    });
}

std::vector<std::u16string> CWindowDriver::Tabs(int id) const {
    return ReadControl<std::vector<std::u16string>>(m_window, id, {}, [](ControlState& c) {
        std::vector<std::u16string> titles;
        for (const auto& tab : c.tabs) {
            titles.push_back(tab.title);
        }
        return titles;
    });
}

CWindowDriver CWindowDriver::Page(int id, int index) const {
    return CWindowDriver(ReadControl<HWND>(m_window, id, nullptr, [&](ControlState& c) -> HWND {
        return index >= 0 && index < static_cast<int>(c.tabs.size()) ? c.tabs[index].page : nullptr;
    }));
}

std::pair<int, int> CWindowDriver::Range(int id) const {
    return ReadControl<std::pair<int, int>>(m_window, id, {0, 0}, [](ControlState& c) {
        return std::pair<int, int>(c.rangeLow, c.rangeHigh);
    });
}

int CWindowDriver::Position(int id) const {
    return ReadControl<int>(m_window, id, 0, [](ControlState& c) { return c.position; });
}

int CWindowDriver::Buddy(int id) const {
    return ReadControl<int>(m_window, id, 0, [](ControlState& c) { return c.buddy; });
}

std::u16string CWindowDriver::LinkUrl(int id) const {
    return ReadControl<std::u16string>(m_window, id, {}, [](ControlState& c) { return c.linkUrl; });
}

LinkStyle CWindowDriver::LinkLook(int id) const {
    return ReadControl<LinkStyle>(m_window, id, LinkStyle::Plain,
                                  [](ControlState& c) { return c.linkStyle; });
}

std::string CWindowDriver::Picture(int id) const {
    return ReadControl<std::string>(m_window, id, {}, [](ControlState& c) { return c.picture; });
}

std::u16string CWindowDriver::FontFace(int id) const {
    return ReadControl<std::u16string>(m_window, id, {},
                                       [](ControlState& c) { return c.fontFace; });
}

int CWindowDriver::Focus() const {
    return ReadWindow<int>(m_window, 0, [](WindowState& s) { return s.focus; });
}

bool CWindowDriver::Type(int id, std::u16string_view text) {
    return TypeText(m_window, id, text, Reach::CheckWindow);
}

bool CWindowDriver::Click(int id) {
    return ClickControl(m_window, id, Reach::CheckWindow);
}

bool CWindowDriver::Select(int id, int index) {
    return SelectItem(m_window, id, index, Reach::CheckWindow);
}

bool CWindowDriver::Select(int id, std::u16string_view text) {
    const auto items = Items(id);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[i] == text) {
            return Select(id, i);
        }
    }
    return false;
}

bool CWindowDriver::ToggleCell(int id, int row, int column) {
    if (Selection(id) != row && !Select(id, row)) {
        return false;
    }
    return quillora::ui::detail::ToggleCell(m_window, id, row, column, Reach::CheckWindow);
}

bool CWindowDriver::EditCell(int id, int row, int column, std::u16string_view text) {
    if (Selection(id) != row && !Select(id, row)) {
        return false;
    }
    return CommitCellEdit(m_window, id, row, column, text, Reach::CheckWindow);
}

bool CWindowDriver::PressEnter() {
    if (!IsVisible() || !IsEnabled()) {
        return false;
    }
    const auto [target, id] = quillora::ui::detail::EnterTarget(m_window);
    if (id == 0) {
        return false;  // a disabled default button makes Enter do nothing
    }
    Command(target, id, CommandCode::Clicked);
    return true;
}

bool CWindowDriver::PressEscape() {
    if (!IsVisible() || !IsEnabled()) {
        return false;
    }
    Command(m_window, IDCANCEL, CommandCode::Accelerator);
    return true;
}

bool CWindowDriver::ChooseMenu(int command) {
    const auto menu = Menu();
    if (!menu || menu->FindCommand(command) == nullptr || !IsEnabled()) {
        return false;
    }
    Command(m_window, command, CommandCode::Menu);
    return true;
}

void QueueDialogScript(DialogScript script) {
    auto& state = CHeadlessState::Instance();
    std::lock_guard lock(state.mutex);
    state.scripts.push_back(std::move(script));
}

void QueueMessageBoxAnswer(int button) {
    auto& state = CHeadlessState::Instance();
    std::lock_guard lock(state.mutex);
    state.answers.push_back(button);
}

void QueueColorAnswer(std::optional<COLORREF> color) {
    auto& state = CHeadlessState::Instance();
    std::lock_guard lock(state.mutex);
    state.colors.push_back(color);
}

std::vector<ShownMessageBox> MessageBoxes() {
    auto& state = CHeadlessState::Instance();
    std::lock_guard lock(state.mutex);
    return state.messageBoxes;
}

std::vector<ShownColorDialog> ColorDialogs() {
    auto& state = CHeadlessState::Instance();
    std::lock_guard lock(state.mutex);
    return state.colorDialogs;
}

std::vector<ShownDialog> ModalDialogs() {
    auto& state = CHeadlessState::Instance();
    std::lock_guard lock(state.mutex);
    return state.dialogs;
}

std::vector<std::string> OpenedTargets() {
    auto& state = CHeadlessState::Instance();
    std::lock_guard lock(state.mutex);
    return state.opened;
}

void ResetRecords() {
    auto& state = CHeadlessState::Instance();
    std::lock_guard lock(state.mutex);
    state.scripts.clear();
    state.answers.clear();
    state.colors.clear();
    state.messageBoxes.clear();
    state.dialogs.clear();
    state.colorDialogs.clear();
    state.opened.clear();
}

std::size_t PendingScripts() {
    auto& state = CHeadlessState::Instance();
    std::lock_guard lock(state.mutex);
    return state.scripts.size() + state.answers.size() + state.colors.size();
}

std::optional<CWindowDriver> FindWindow(int templateId) {
    std::optional<CWindowDriver> found;
    for (HWND window : Registry().Handles()) {
        if (CWindowDriver(window).TemplateId() == templateId) {
            found.emplace(window);
        }
    }
    return found;
}

}  // namespace quillora::ui::headless
