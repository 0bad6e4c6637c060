// Labels (plain, hyperlinks, those that report clicks) and group boxes.

#include <wx/generic/stattextg.h>
#include <wx/statbox.h>

#include "platform/ui/UserInput.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxWidgets.h"

namespace quillora::ui::wxgui {
namespace {

wxWindow* Create(wxWindow* parent, const ControlTemplate& source, wxPoint position, wxSize size) {
    const wxString text = ToWx(source.text);
    if (source.kind == ControlKind::GroupBox) {
        return new wxStaticBox(parent, wxID_ANY, text, position, size);
    }
    const long align = (source.style & kStyleRight) != 0    ? wxALIGN_RIGHT
                       : (source.style & kStyleCenter) != 0 ? wxALIGN_CENTRE_HORIZONTAL
                                                            : wxALIGN_LEFT;
    return new wxGenericStaticText(parent, wxID_ANY, text, position, size,
                                   align | wxST_NO_AUTORESIZE);
}

void Bind(HWND window, int id, wxWindow* widget) {
    if (dynamic_cast<wxGenericStaticText*>(widget) == nullptr) {
        return;  // a group box takes no clicks
    }
    widget->Bind(wxEVT_LEFT_UP, [window, id](wxMouseEvent&) {
        detail::ClickControl(window, id, detail::Reach::ByToolkit);
    });
}

}  // namespace

const WidgetKind& LabelWidgets() {
    static const WidgetKind kind{Create, Bind, ApplyLabel};
    return kind;
}

}  // namespace quillora::ui::wxgui
