// Pictures: PNG images in a static frame.

#include <wx/mstream.h>
#include <wx/statbmp.h>

#include "platform/ui/wx/WxWidgets.h"

namespace quillora::ui::wxgui {
namespace {

wxWindow* Create(wxWindow* parent, const ControlTemplate&, wxPoint position, wxSize size) {
    return new wxStaticBitmap(parent, wxID_ANY, wxNullBitmap, position, size);
}

void Bind(HWND, int, wxWindow*) {}

void Apply(wxWindow* widget, const detail::ControlState& c) {
    if (c.picture.empty()) {
        return;
    }
    wxMemoryInputStream stream(c.picture.data(), c.picture.size());
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    if (image.IsOk()) {
        static_cast<wxStaticBitmap*>(widget)->SetBitmap(wxBitmap(image));
    }
}

}  // namespace

const WidgetKind& PictureWidgets() {
    static const WidgetKind kind{Create, Bind, Apply};
    return kind;
}

}  // namespace quillora::ui::wxgui
