#include "platform/ui/UserInput.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Backend.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Model.h"
#include "platform/ui/Shell.h"

namespace quillora::ui::detail {
namespace {

// Runs `change` on a control the user can reach (shown and enabled, in a shown and enabled
// window unless the toolkit already saw to that) and lets the view follow the controls it
// names; false when the user could not reach the control or the change did nothing.
bool UserChange(HWND window, int id, Reach reach,
                const std::function<bool(WindowState&, ControlState&, std::vector<int>&)>& change) {
    bool done = false;
    std::vector<int> changed{id};
    CWindowRegistry::Instance().With(window, [&](WindowState& s) {
        ControlState* control = s.Find(id);
        const bool windowReachable = reach == Reach::ByToolkit || (s.visible && s.enabled);
        if (windowReachable && control != nullptr && control->visible && control->enabled) {
            done = change(s, *control, changed);
        }
    });
    if (done) {
        for (int changedId : changed) {
            Backend().RefreshControl(window, changedId);
        }
    }
    return done;
}

}  // namespace

bool TypeText(HWND window, int id, std::u16string_view text, Reach reach) {
    const bool typed = UserChange(window, id, reach, [&](WindowState&, ControlState& c, auto&) {
        if (c.source.kind != ControlKind::Edit || (c.source.style & kStyleReadOnly) != 0) {
            return false;
        }
        c.text = text;
        return true;
    });
    if (typed) {
        DeliverCommand(window, id, CommandCode::EditChange);
    }
    return typed;
}

bool ClickControl(HWND window, int id, Reach reach) {
    enum class Then { Command, Notify, Open } then = Then::Command;
    std::u16string url;
    const bool clicked =
        UserChange(window, id, reach, [&](WindowState& s, ControlState& c, auto& changed) {
            switch (c.source.kind) {
                case ControlKind::Button:
                    return true;
                case ControlKind::CheckBox:
                    c.check = Toggled(c.check);
                    return true;
                case ControlKind::Radio:
                    changed = CheckRadioAlone(s, c);
                    return true;
                case ControlKind::Label:
                    if (c.link) {
                        url = c.linkUrl;
                        then = c.linkAction == LinkAction::NotifyOwner ? Then::Notify : Then::Open;
                        return true;
                    }
                    return (c.source.style & kStyleNotify) != 0;
                default:
                    return false;
            }
        });
    if (!clicked) {
        return false;
    }
    switch (then) {
        case Then::Command:
            DeliverCommand(window, id, CommandCode::Clicked);
            break;
        case Then::Notify:
            DeliverNotify(window, {id, NotifyCode::Click});
            break;
        case Then::Open:
            OpenUrlInBrowser(url);
            break;
    }
    return true;
}

bool SelectItem(HWND window, int id, int index, Reach reach) {
    ControlKind kind = ControlKind::Label;
    const bool selected = UserChange(window, id, reach, [&](WindowState&, ControlState& c, auto&) {
        kind = c.source.kind;
        if (!IsItemIndex(c, index)) {
            return false;
        }
        c.selection = index;
        return true;
    });
    if (!selected) {
        return false;
    }
    if (kind == ControlKind::ComboBox) {
        DeliverCommand(window, id, CommandCode::SelectionChange);
    } else if (kind == ControlKind::ListView) {
        DeliverNotify(window, {id, NotifyCode::ItemChanged, index});
    } else {
        DeliverNotify(window, {id, NotifyCode::TabSelChange});
    }
    return true;
}

bool ToggleCell(HWND window, int id, int row, int column, Reach reach) {
    const bool toggled = UserChange(window, id, reach, [&](WindowState&, ControlState& c, auto&) {
        ListCell* cell = ExistingCell(c, row, column);
        if (cell == nullptr || cell->kind != CellKind::Check) {
            return false;
        }
        cell->check = Toggled(cell->check);
        return true;
    });
    if (toggled) {
        DeliverNotify(window, {id, NotifyCode::CellChanged, row, column});
    }
    return toggled;
}

bool CommitCellEdit(HWND window, int id, int row, int column, std::u16string_view text,
                    Reach reach) {
    bool changed = false;
    const bool editable = UserChange(window, id, reach, [&](WindowState&, ControlState& c, auto&) {
        ListCell* cell = ExistingCell(c, row, column);
        if (cell == nullptr || cell->kind != CellKind::Edit) {
            return false;
        }
        changed = cell->text != text;
        cell->text = text;
        return true;
    });
    if (changed) {
        DeliverNotify(window, {id, NotifyCode::CellChanged, row, column});
    }
    return editable;
}

}  // namespace quillora::ui::detail
