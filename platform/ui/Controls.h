#pragma once

// What the controls themselves do to their state, whoever changes them: the dialog API, the
// headless user and the real widgets all go through these, so a radio group or a sorted combo
// box behaves alike everywhere. Callers hold the registry's lock (CWindowRegistry::With).

#include <string_view>
#include <vector>

#include "platform/ui/Model.h"

namespace quillora::ui::detail {

// The radio buttons of the group that starts at `firstId`, in template order: up to the next
// control that is no radio button or starts a group of its own. Empty when `firstId` is no radio.
std::vector<ControlState*> RadioGroupFrom(WindowState& window, int firstId);
// Checks member `index` of the group that starts at `firstId` and clears the others (all of
// them for an index outside the group); returns the ids of the group.
std::vector<int> CheckRadioGroup(WindowState& window, int firstId, int index);
// The index of the checked member of the group that starts at `firstId`, or -1.
int CheckedRadioIndex(WindowState& window, int firstId);
// Checks one radio button alone in the group around it; returns the ids of the group.
std::vector<int> CheckRadioAlone(WindowState& window, ControlState& radio);

// What a click turns a check state into.
CheckState Toggled(CheckState state);

// How many items a combo box, rows a list view or tabs a tab control has; 0 for other kinds.
int ItemCount(const ControlState& control);
// True when `index` names an item, row or tab of the control.
bool IsItemIndex(const ControlState& control, int index);

// Adds an item: at the end, or where it sorts (ASCII case folded) in a sorted combo box. The
// selection stays on its item. Returns the new item's index, -1 when the control is no combo.
int AddComboItem(ControlState& combo, std::u16string_view text);
// The first item that begins with `prefix` (ASCII case folded), or -1.
int FindComboItem(const ControlState& combo, std::u16string_view prefix);

// The cell at `row`, `column` of a list view, the row grown to hold it; null outside the rows.
ListCell* Cell(ControlState& list, int row, int column);
// The cell at `row`, `column` only where the row already holds it; null elsewhere.
ListCell* ExistingCell(ControlState& list, int row, int column);

}  // namespace quillora::ui::detail
