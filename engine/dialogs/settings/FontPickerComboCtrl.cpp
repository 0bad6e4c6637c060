/*
 * Drives a combo box through its owning dialog's helpers instead of its own window. SubclassWindow
 * only records the dialog and the id, so it must run before any other call.
 */
#include "engine/dialogs/settings/FontPickerComboCtrl.h"

namespace quillora::engine {

void CFontPickerComboCtrl::SubclassWindow(quillora::ui::CDialog& dialog, int id) {
    m_dialog = &dialog;
    m_id = id;
}

void CFontPickerComboCtrl::Fill() {
    // The font system already names each family once.
    m_families = quillora::ui::EnumFontFamilies();
    m_dialog->ComboResetContent(m_id);
    for (std::size_t position = 0; position < m_families.size(); ++position) {
        // Item data keeps the family's position in m_families, because a sorted list may put the
        // string at a different index.
        const int index = m_dialog->ComboAddString(m_id, m_families[position].faceName);
        if (index >= 0) {
            m_dialog->ComboSetItemData(m_id, index, static_cast<std::intptr_t>(position));
        }
    }
}

const quillora::ui::FontFamily* CFontPickerComboCtrl::GetFamily(int index) const {
    if (index < 0 || index >= m_dialog->ComboGetCount(m_id)) {
        return nullptr;
    }
    // Both the combo index and the stored position are range-checked, so an item without a
    // matching family yields null.
    const std::intptr_t position = m_dialog->ComboGetItemData(m_id, index);
    if (position < 0 || position >= static_cast<std::intptr_t>(m_families.size())) {
        return nullptr;
    }
    return &m_families[static_cast<std::size_t>(position)];
}

bool CFontPickerComboCtrl::SelectFace(std::u16string_view prefix) {
    return m_dialog->ComboSelectString(m_id, prefix) >= 0;
}

std::optional<std::u16string> CFontPickerComboCtrl::GetSelectedFace() const {
    const int selection = m_dialog->ComboGetCurSel(m_id);
    if (selection < 0) {
        return std::nullopt;
    }
    // Returns the text of the selected item, not the family record.
    return m_dialog->ComboGetText(m_id, selection);
}

void CFontPickerComboCtrl::Enable() {
    m_dialog->EnableDlgItem(m_id);
}

void CFontPickerComboCtrl::Disable() {
    m_dialog->DisableDlgItem(m_id);
}

}  // namespace quillora::engine
