// Progress bars and up-down buttons.

#include <wx/gauge.h>
#include <wx/spinbutt.h>

#include <algorithm>

#include "platform/ui/wx/WxWidgets.h"

namespace quillora::ui::wxgui {
namespace {

wxWindow* Create(wxWindow* parent, const ControlTemplate& source, wxPoint position, wxSize size) {
    if (source.kind == ControlKind::UpDown) {
        return new wxSpinButton(parent, wxID_ANY, position, size, wxSP_VERTICAL);
    }
    return new wxGauge(parent, wxID_ANY, 100, position, size);
}

// The up-down buttons step their buddy edit through the dialog's code; they take no input here.
void Bind(HWND, int, wxWindow*) {}

void Apply(wxWindow* widget, const detail::ControlState& c) {
    if (auto* gauge = dynamic_cast<wxGauge*>(widget)) {
        const int span = std::max(1, c.rangeHigh - c.rangeLow);
        gauge->SetRange(span);
        gauge->SetValue(std::clamp(c.position - c.rangeLow, 0, span));
    }
}

}  // namespace

const WidgetKind& ProgressWidgets() {
    static const WidgetKind kind{Create, Bind, Apply};
    return kind;
}

}  // namespace quillora::ui::wxgui
