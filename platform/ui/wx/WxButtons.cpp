// Push buttons, check boxes and radio buttons.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "platform/ui/UserInput.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxWidgets.h"

namespace quillora::ui::wxgui {
namespace {

// GTK's indicators need more height than small dialog fonts give; grow about the centre line.
wxWindow* FitIndicator(wxWindow* widget) {
    const int wanted = widget->GetBestSize().y;
    const wxRect rect = widget->GetRect();
    if (rect.height < wanted) {
        widget->SetSize(rect.x, rect.y - (wanted - rect.height) / 2, rect.width, wanted);
    }
    return widget;
}

wxWindow* Create(wxWindow* parent, const ControlTemplate& source, wxPoint position, wxSize size) {
    const wxString text = ToWx(source.text);
    switch (source.kind) {
        case ControlKind::CheckBox:
            return FitIndicator(new wxCheckBox(parent, wxID_ANY, text, position, size));
        case ControlKind::Radio:
            return FitIndicator(
                new wxRadioButton(parent, wxID_ANY, text, position, size,
                                  (source.style & kStyleGroup) != 0 ? wxRB_GROUP : 0));
        default: {
            auto* button = new wxButton(parent, wxID_ANY, text, position, size);
            if ((source.style & kStyleDefault) != 0) {
                button->SetDefault();
            }
            return button;
        }
    }
}

void Bind(HWND window, int id, wxWindow* widget) {
    // The toolkit has already toggled a check box, or checked a radio button and cleared the
    // rest of its group; the state does the same.
    auto clicked = [window, id](wxCommandEvent&) {
        detail::ClickControl(window, id, detail::Reach::ByToolkit);
    };
    widget->Bind(wxEVT_BUTTON, clicked);
    widget->Bind(wxEVT_CHECKBOX, clicked);
    widget->Bind(wxEVT_RADIOBUTTON, clicked);
}

void Apply(wxWindow* widget, const detail::ControlState& c) {
    if (auto* check = dynamic_cast<wxCheckBox*>(widget)) {
        check->SetLabel(ToWx(c.text));
        check->SetValue(c.check == CheckState::Checked);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(widget)) {
        radio->SetLabel(ToWx(c.text));
        // GTK keeps one radio of a group on; a radio is cleared by checking another.
        if (c.check == CheckState::Checked) {
            radio->SetValue(true);
        }
    } else {
        ApplyLabel(widget, c);
    }
}

}  // namespace

const WidgetKind& ButtonWidgets() {
    static const WidgetKind kind{Create, Bind, Apply};
    return kind;
}

}  // namespace quillora::ui::wxgui
