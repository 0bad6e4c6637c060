// Edit fields.

#include <wx/textctrl.h>

#include "platform/ui/UserInput.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxViews.h"
#include "platform/ui/wx/WxWidgets.h"

namespace quillora::ui::wxgui {
namespace {

wxWindow* Create(wxWindow* parent, const ControlTemplate& source, wxPoint position, wxSize size) {
    const std::uint32_t style = source.style;
    long flags = 0;
    flags |= (style & kStylePassword) != 0 ? wxTE_PASSWORD : 0;
    flags |= (style & kStyleMultiline) != 0 ? wxTE_MULTILINE : 0;
    flags |= (style & kStyleReadOnly) != 0 ? wxTE_READONLY : 0;
    flags |= (style & kStyleRight) != 0 ? wxTE_RIGHT : 0;
    return new wxTextCtrl(parent, wxID_ANY, ToWx(source.text), position, size, flags);
}

void Bind(HWND window, int id, wxWindow* widget) {
    auto* edit = static_cast<wxTextCtrl*>(widget);
    edit->Bind(wxEVT_TEXT, [window, id, edit](wxCommandEvent&) {
        if (!CViews::Instance().IsUpdating()) {
            detail::TypeText(window, id, FromWx(edit->GetValue()), detail::Reach::ByToolkit);
        }
    });
}

void Apply(wxWindow* widget, const detail::ControlState& c) {
    auto* edit = static_cast<wxTextCtrl*>(widget);
    if (FromWx(edit->GetValue()) != c.text) {
        edit->ChangeValue(ToWx(c.text));
    }
}

}  // namespace

const WidgetKind& EditWidgets() {
    static const WidgetKind kind{Create, Bind, Apply};
    return kind;
}

}  // namespace quillora::ui::wxgui
