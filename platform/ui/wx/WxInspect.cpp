#include "platform/ui/wx/WxInspect.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/app.h>
#include <wx/image.h>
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

}  // namespace quillora::ui::wxgui
