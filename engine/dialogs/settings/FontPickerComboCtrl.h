#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/Fonts.h"

namespace quillora::engine {

// The font picker: a sorted drop-down list of a dialog that offers every installed font family,
// each drawn in its own face. Item data is the family's position in the picker's own list.
class CFontPickerComboCtrl {
public:
    // Takes over combo box `id` of `dialog`, which must outlive the picker's use of it.
    void SubclassWindow(quillora::ui::CDialog& dialog, int id);
    // Replaces the list with the installed font families.
    void Fill();
    // The family shown at combo item `index`, null when there is none.
    const quillora::ui::FontFamily* GetFamily(int index) const;
    // Selects the first face that begins with `prefix`, ignoring case; false when none does.
    bool SelectFace(std::u16string_view prefix);
    // The selected face name, nullopt when nothing is selected.
    std::optional<std::u16string> GetSelectedFace() const;
    // Lets the user pick a face, or not.
    void Enable();
    void Disable();

private:
    quillora::ui::CDialog* m_dialog = nullptr;
    int m_id = 0;
    std::vector<quillora::ui::FontFamily> m_families;
};

}  // namespace quillora::engine
