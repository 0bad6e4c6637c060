#include "platform/ui/Controls.h"

#include <algorithm>

#include "platform/text/CaseFold.h"

namespace quillora::ui::detail {

std::vector<ControlState*> RadioGroupFrom(WindowState& window, int firstId) {
    std::vector<ControlState*> group;
    for (ControlState& control : window.controls) {
        const bool isRadio = control.source.kind == ControlKind::Radio;
        if (group.empty()) {
            if (isRadio && control.source.id == firstId) {
                group.push_back(&control);
            }
        } else if (!isRadio || (control.source.style & kStyleGroup) != 0) {
            break;
        } else {
            group.push_back(&control);
        }
    }
    return group;
}

std::vector<int> CheckRadioGroup(WindowState& window, int firstId, int index) {
    std::vector<int> ids;
    const auto group = RadioGroupFrom(window, firstId);
    for (int i = 0; i < static_cast<int>(group.size()); ++i) {
        group[i]->check = i == index ? CheckState::Checked : CheckState::Unchecked;
        ids.push_back(group[i]->source.id);
    }
    return ids;
}

int CheckedRadioIndex(WindowState& window, int firstId) {
    const auto group = RadioGroupFrom(window, firstId);
    const auto checked = std::find_if(group.begin(), group.end(), [](const ControlState* radio) {
        return radio->check == CheckState::Checked;
    });
    return checked == group.end() ? -1 : static_cast<int>(checked - group.begin());
}

std::vector<int> CheckRadioAlone(WindowState& window, ControlState& radio) {
    // The group starts at the nearest radio before this one that starts a group, or that follows
    // a control of another kind.
    auto first = &radio - window.controls.data();
    while (first > 0 && (window.controls[first].source.style & kStyleGroup) == 0 &&
           window.controls[first - 1].source.kind == ControlKind::Radio) {
        --first;
    }
    const auto group = RadioGroupFrom(window, window.controls[first].source.id);
    const auto self = std::find(group.begin(), group.end(), &radio);
    return CheckRadioGroup(window, window.controls[first].source.id,
                           static_cast<int>(self - group.begin()));
}

CheckState Toggled(CheckState state) {
    return state == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked;
}

int ItemCount(const ControlState& control) {
    switch (control.source.kind) {
        case ControlKind::ComboBox:
            return static_cast<int>(control.items.size());
        case ControlKind::ListView:
            return static_cast<int>(control.rows.size());
        case ControlKind::Tab:
            return static_cast<int>(control.tabs.size());
        default:
            return 0;
    }
}

bool IsItemIndex(const ControlState& control, int index) {
    return index >= 0 && index < ItemCount(control);
}

int AddComboItem(ControlState& combo, std::u16string_view text) {
    if (combo.source.kind != ControlKind::ComboBox) {
        return -1;
    }
    auto at = combo.items.end();
    if ((combo.source.style & kStyleSort) != 0) {
        at = std::upper_bound(combo.items.begin(), combo.items.end(), text,
                              [](std::u16string_view t, const ComboItem& item) {
                                  return text::LessIgnoringAsciiCase(t, item.text);
                              });
    }
    const int index = static_cast<int>(at - combo.items.begin());
    combo.items.insert(at, {std::u16string(text), 0});
    if (combo.selection >= index) {
        ++combo.selection;
    }
    return index;
}

int FindComboItem(const ControlState& combo, std::u16string_view prefix) {
    const auto found =
        std::find_if(combo.items.begin(), combo.items.end(), [&](const ComboItem& item) {
            return text::StartsWithIgnoringAsciiCase(item.text, prefix);
        });
    return found == combo.items.end() ? -1 : static_cast<int>(found - combo.items.begin());
}

ListCell* Cell(ControlState& list, int row, int column) {
    if (row < 0 || column < 0 || row >= static_cast<int>(list.rows.size())) {
        return nullptr;
    }
    auto& cells = list.rows[row];
    if (column >= static_cast<int>(cells.size())) {
        cells.resize(column + 1);
    }
    return &cells[column];
}

ListCell* ExistingCell(ControlState& list, int row, int column) {
    if (row < 0 || column < 0 || row >= static_cast<int>(list.rows.size()) ||
        column >= static_cast<int>(list.rows[row].size())) {
        return nullptr;
    }
    return &list.rows[row][column];
}

}  // namespace quillora::ui::detail
