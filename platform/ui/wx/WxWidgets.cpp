#include "platform/ui/wx/WxWidgets.h"

#include "platform/ui/wx/WxText.h"

namespace quillora::ui::wxgui {

const WidgetKind& WidgetsOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::GroupBox:
            return LabelWidgets();
        case ControlKind::Edit:
            return EditWidgets();
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::Radio:
            return ButtonWidgets();
        case ControlKind::ComboBox:
            return ComboBoxWidgets();
        case ControlKind::ListView:
            return ListViewWidgets();
        case ControlKind::Tab:
            return TabWidgets();
        case ControlKind::Progress:
        case ControlKind::UpDown:
            return ProgressWidgets();
        case ControlKind::Picture:
            return PictureWidgets();
    }
    return LabelWidgets();
}

void ApplyLabel(wxWindow* widget, const detail::ControlState& control) {
    if (widget->GetLabel() != ToWx(control.text)) {
        widget->SetLabel(ToWx(control.text));
    }
}

}  // namespace quillora::ui::wxgui
