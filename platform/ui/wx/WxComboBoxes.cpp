// Combo boxes: drop-down lists, editable ones, and the font picker's, whose items are drawn each
// in its own face.

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/odcombo.h>

#include "platform/ui/UserInput.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxViews.h"
#include "platform/ui/wx/WxWidgets.h"

namespace quillora::ui::wxgui {
namespace {

class CFaceComboBox : public wxOwnerDrawnComboBox {
public:
    using wxOwnerDrawnComboBox::wxOwnerDrawnComboBox;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override {
        if (item == wxNOT_FOUND) {
            return;
        }
        const wxString face = GetString(item);
        wxFont font(wxFontInfo(GetFont().GetPointSize()).FaceName(face));
        dc.SetFont((flags & wxODCB_PAINTING_CONTROL) == 0 && font.IsOk() ? font : GetFont());
        dc.DrawText(face, rect.x + 3, rect.y + (rect.height - dc.GetCharHeight()) / 2);
    }
};

wxWindow* Create(wxWindow* parent, const ControlTemplate& source, wxPoint position, wxSize size) {
    // The template's height includes the dropped-down list.
    const wxSize closed(size.GetWidth(), -1);
    if ((source.style & kStyleOwnerDraw) != 0) {
        return new CFaceComboBox(parent, wxID_ANY, wxEmptyString, position, closed, 0, nullptr,
                                 wxCB_READONLY);
    }
    if ((source.style & kStyleDropDown) != 0) {
        return new wxComboBox(parent, wxID_ANY, wxEmptyString, position, closed);
    }
    return new wxChoice(parent, wxID_ANY, position, closed);
}

void Bind(HWND window, int id, wxWindow* widget) {
    auto* items = dynamic_cast<wxItemContainer*>(widget);
    auto changed = [window, id, items](wxCommandEvent&) {
        if (!CViews::Instance().IsUpdating()) {
            detail::SelectItem(window, id, items->GetSelection(), detail::Reach::ByToolkit);
        }
    };
    widget->Bind(wxEVT_CHOICE, changed);
    widget->Bind(wxEVT_COMBOBOX, changed);
}

void Apply(wxWindow* widget, const detail::ControlState& c) {
    auto* combo = dynamic_cast<wxItemContainer*>(widget);
    bool same = combo->GetCount() == c.items.size();
    for (unsigned i = 0; same && i < c.items.size(); ++i) {
        same = FromWx(combo->GetString(i)) == c.items[i].text;
    }
    if (!same) {
        combo->Clear();
        for (const auto& item : c.items) {
            combo->Append(ToWx(item.text));
        }
    }
    combo->SetSelection(c.selection >= 0 ? c.selection : wxNOT_FOUND);
}

}  // namespace

const WidgetKind& ComboBoxWidgets() {
    static const WidgetKind kind{Create, Bind, Apply};
    return kind;
}

}  // namespace quillora::ui::wxgui
