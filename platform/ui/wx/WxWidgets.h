#pragma once

// The widgets of each kind of control: how one is built from its template, how the user's input
// on it reaches the window's state and code, and how its state is shown. One file per kind of
// control defines its entry; every member runs on the GUI thread.

#include <wx/window.h>

#include "platform/ui/Model.h"
#include "platform/ui/Template.h"

namespace quillora::ui::wxgui {

struct WidgetKind {
    // Builds the widget of a control at its place in pixels.
    wxWindow* (*create)(wxWindow* parent, const ControlTemplate& source, wxPoint position,
                        wxSize size);
    // Hands the user's input on the widget of control `id` of `window` on.
    void (*bind)(HWND window, int id, wxWindow* widget);
    // Shows what is particular to the kind (text, check, items, position); null where the views
    // keep it themselves.
    void (*apply)(wxWindow* widget, const detail::ControlState& control);
};

const WidgetKind& LabelWidgets();
const WidgetKind& ButtonWidgets();
const WidgetKind& EditWidgets();
const WidgetKind& ComboBoxWidgets();
const WidgetKind& ListViewWidgets();
const WidgetKind& TabWidgets();
const WidgetKind& ProgressWidgets();
const WidgetKind& PictureWidgets();

// The entry for a kind of control.
const WidgetKind& WidgetsOf(ControlKind kind);

// Sets a control's text as its widget's label when it differs.
void ApplyLabel(wxWindow* widget, const detail::ControlState& control);

}  // namespace quillora::ui::wxgui
