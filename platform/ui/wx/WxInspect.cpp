#include "platform/ui/wx/WxInspect.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/generic/stattextg.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "platform/ui/wx/Gui.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxViews.h"

namespace quillora::ui::wxgui {

namespace {

NativeControl Describe(int id, wxWindow* widget) {
    NativeControl control;
    control.id = id;
    control.className = wxString(widget->GetClassInfo()->GetClassName()).utf8_string();
    control.label = FromWx(widget->GetLabel());
    const wxRect rect = widget->GetRect();
    control.x = rect.x;
    control.y = rect.y;
    control.width = rect.width;
    control.height = rect.height;
    const wxPoint screen = widget->GetScreenPosition();
    control.screenX = screen.x;
    control.screenY = screen.y;
    control.shown = widget->IsShown();
    control.textWidth = widget->GetTextExtent(widget->GetLabel()).x;
    return control;
}

// The widget of a control, or null.
wxWindow* WidgetOf(HWND window, int id) {
    for (auto& [controlId, widget] : CViews::Instance().Controls(window)) {
        if (controlId == id) {
            return widget;
        }
    }
    return nullptr;
}

// Sends a command event of `type` from `widget`, as the toolkit does.
void SendCommand(wxWindow* widget, wxEventType type, int value) {
    wxCommandEvent event(type, widget->GetId());
    event.SetEventObject(widget);
    event.SetInt(value);
    widget->HandleWindowEvent(event);
}

}  // namespace

std::vector<NativeControl> NativeControls(HWND window) {
    std::vector<NativeControl> controls;
    OnGui([&] {
        for (auto& [id, widget] : CViews::Instance().Controls(window)) {
            controls.push_back(Describe(id, widget));
        }
    });
    return controls;
}

NativeControl NativeWindow(HWND window) {
    NativeControl control;
    OnGui([&] {
        if (wxWindow* root = CViews::Instance().Root(window)) {
            control = Describe(0, root);
        }
    });
    return control;
}

std::pair<int, int> NativeClientSize(HWND window) {
    std::pair<int, int> size{0, 0};
    OnGui([&] {
        if (wxWindow* root = CViews::Instance().Root(window)) {
            const wxSize client = root->GetClientSize();
            size = {client.x, client.y};
        }
    });
    return size;
}

bool SaveScreenshot(HWND window, const std::string& pngPath) {
    bool saved = false;
    OnGui([&] {
        wxWindow* root = CViews::Instance().Root(window);
        if (root == nullptr || !root->IsShown()) {
            return;
        }
        // The X server paints asynchronously: give a newly mapped window time to appear.
        for (int i = 0; i < 10; ++i) {
            root->Refresh();
            root->Update();
            wxTheApp->Yield(true);
            wxMilliSleep(20);
        }
        // Read the pixels from the X server; wx's screen DC may hand back an older picture.
        const wxRect rect = root->GetScreenRect();
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            return;
        }
        XImage* pixels = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width,
                                   rect.height, AllPlanes, ZPixmap);
        if (pixels != nullptr) {
            wxImage image(rect.width, rect.height);
            for (int y = 0; y < rect.height; ++y) {
                for (int x = 0; x < rect.width; ++x) {
                    const unsigned long pixel = XGetPixel(pixels, x, y);
                    image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
                }
            }
            XDestroyImage(pixels);
            saved = image.SaveFile(wxString::FromUTF8(pngPath), wxBITMAP_TYPE_PNG);
        }
        XCloseDisplay(display);
    });
    return saved;
}

bool ClickNative(HWND window, int id) {
    bool clicked = false;
    OnGui([&] {
        wxWindow* widget = WidgetOf(window, id);
        clicked = true;
        if (auto* check = dynamic_cast<wxCheckBox*>(widget)) {
            check->SetValue(!check->GetValue());
            SendCommand(check, wxEVT_CHECKBOX, check->GetValue() ? 1 : 0);
        } else if (auto* radio = dynamic_cast<wxRadioButton*>(widget)) {
            radio->SetValue(true);
            SendCommand(radio, wxEVT_RADIOBUTTON, 1);
        } else if (auto* button = dynamic_cast<wxButton*>(widget)) {
            SendCommand(button, wxEVT_BUTTON, 0);
        } else if (auto* label = dynamic_cast<wxGenericStaticText*>(widget)) {
            wxMouseEvent event(wxEVT_LEFT_UP);
            event.SetEventObject(label);
            label->HandleWindowEvent(event);
        } else {
            clicked = false;
        }
    });
    return clicked;
}

bool SelectNative(HWND window, int id, int index) {
    bool selected = false;
    OnGui([&] {
        wxWindow* widget = WidgetOf(window, id);
        auto* items = dynamic_cast<wxItemContainer*>(widget);
        if (items == nullptr || index < 0 || index >= static_cast<int>(items->GetCount())) {
            return;
        }
        items->SetSelection(index);
        SendCommand(widget, dynamic_cast<wxComboBox*>(widget) ? wxEVT_COMBOBOX : wxEVT_CHOICE,
                    index);
        selected = true;
    });
    return selected;
}

bool TypeNative(HWND window, int id, const std::u16string& text) {
    bool typed = false;
    OnGui([&] {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(WidgetOf(window, id))) {
            edit->SetValue(ToWx(text));  // sends the text event
            typed = true;
        }
    });
    return typed;
}

}  // namespace quillora::ui::wxgui
