#include "platform/ui/wx/WxViews.h"

#include <wx/app.h>
#include <wx/generic/stattextg.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include "platform/ui/Model.h"
#include "platform/ui/wx/DialogUnits.h"
#include "platform/ui/wx/WxColour.h"
#include "platform/ui/wx/WxMenus.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxWidgets.h"

namespace quillora::ui::wxgui {
namespace {

using detail::ControlState;
using detail::CWindowRegistry;
using detail::WindowState;

CWindowRegistry& Registry() {
    return CWindowRegistry::Instance();
}

}  // namespace

CViews& CViews::Instance() {
    static CViews views;
    return views;
}

CViews::View* CViews::Find(HWND window) {
    auto found = m_views.find(window);
    return found == m_views.end() ? nullptr : &found->second;
}

wxWindow* CViews::Control(View& view, int id) {
    for (auto& [controlId, widget] : view.controls) {
        if (controlId == id && id != kStaticId) {
            return widget;
        }
    }
    return nullptr;
}

wxWindow* CViews::Root(HWND window) {
    View* view = Find(window);
    if (view == nullptr) {
        return nullptr;
    }
    return view->frame != nullptr ? static_cast<wxWindow*>(view->frame) : view->panel;
}

std::vector<std::pair<int, wxWindow*>> CViews::Controls(HWND window) {
    View* view = Find(window);
    return view != nullptr ? view->controls : std::vector<std::pair<int, wxWindow*>>();
}

void CViews::SetModalLoop(HWND window, wxGUIEventLoop* loop) {
    if (View* view = Find(window)) {
        view->modalLoop = loop;
    }
}

wxGUIEventLoop* CViews::ModalLoop(HWND window) {
    View* view = Find(window);
    return view != nullptr ? view->modalLoop : nullptr;
}

void CViews::Create(HWND window) {
    View view;
    Build(window, view);
    m_views[window] = std::move(view);
    RefreshWindow(window);
}

void CViews::Build(HWND window, View& view) {
    WindowState state;
    Registry().With(window, [&](WindowState& s) { state = s; });
    View* parentView = state.parent != nullptr ? Find(state.parent) : nullptr;
    if (parentView == nullptr) {
        long style = wxCAPTION | wxCLIP_CHILDREN;
        if ((state.source.style & kDialogSysMenu) != 0) {
            style |= wxSYSTEM_MENU | wxCLOSE_BOX;
        }
        // Owned windows get no wx parent: wx would delete them with their owner behind the
        // registry's back.
        view.frame = new wxFrame(nullptr, wxID_ANY, ToWx(state.caption), wxDefaultPosition,
                                 wxDefaultSize, style);
        view.panel = new wxPanel(view.frame);
    } else {
        view.panel = new wxPanel(parentView->panel);
        view.panel->Hide();
    }
    view.panel->SetFont(StandInFont(state.source.fontFace, state.source.fontSize));
    const BaseUnits base = DialogBaseUnits(state.source.fontFace, state.source.fontSize);
    Registry().With(window, [&](WindowState& s) {
        s.baseUnitX = base.x;
        s.baseUnitY = base.y;
    });
    auto px = [&](int x) { return x * base.x / 4; };
    auto py = [&](int y) { return y * base.y / 8; };
    view.clientSize = wxSize(px(state.source.width), py(state.source.height));
    if (view.frame != nullptr) {
        view.frame->SetClientSize(view.clientSize);
        view.frame->Bind(wxEVT_CLOSE_WINDOW, [window](wxCloseEvent& event) {
            if (event.CanVeto()) {
                event.Veto();
                detail::DeliverCommand(window, IDCANCEL, CommandCode::Accelerator);
            } else {
                event.Skip();
            }
        });
        view.frame->Bind(wxEVT_CHAR_HOOK, [window](wxKeyEvent& event) {
            // Enter and Esc work as in a dialog, for the pane that holds the focus.
            HWND target = CViews::Instance().WindowOfFocus(window);
            if (event.GetKeyCode() == WXK_ESCAPE) {
                detail::DeliverCommand(window, IDCANCEL, CommandCode::Accelerator);
                return;
            }
            auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
            if ((event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) &&
                (edit == nullptr || !edit->IsMultiLine())) {
                const auto [owner, id] = detail::EnterTarget(target);
                if (id != 0) {
                    detail::DeliverCommand(owner, id, CommandCode::Clicked);
                }
                return;
            }
            event.Skip();
        });
    } else {
        view.panel->SetSize(view.clientSize);
        view.panel->Bind(wxEVT_SIZE, [this, window, panel = view.panel](wxSizeEvent& event) {
            event.Skip();
            // A tab control sizes its page when it is laid out: what it keeps for its tabs and
            // borders is known then. Grow it afterwards, outside GTK's layout pass.
            auto* notebook = dynamic_cast<wxNotebook*>(panel->GetParent());
            const wxSize page = event.GetSize();
            if (notebook == nullptr || page.x <= 0 || page.y <= 0) {
                return;
            }
            const wxSize border = notebook->GetSize() - page;
            wxTheApp->CallAfter([this, window, border] { FitTabToPane(window, border); });
        });
    }
    for (const ControlState& control : state.controls) {
        const DialogRect& r = control.source.rect;
        const WidgetKind& kind = WidgetsOf(control.source.kind);
        wxWindow* widget = kind.create(view.panel, control.source, wxPoint(px(r.x), py(r.y)),
                                       wxSize(px(r.width), py(r.height)));
        view.controls.emplace_back(control.source.id, widget);
        kind.bind(window, control.source.id, widget);
    }
    for (std::size_t i = 0; i < state.controls.size(); ++i) {
        Apply(view, view.controls[i].second, state.controls[i], state);
    }
}

HWND CViews::WindowOfFocus(HWND fallback) {
    wxWindow* focus = wxWindow::FindFocus();
    for (auto& [window, view] : m_views) {
        for (auto& [id, widget] : view.controls) {
            if (widget == focus || (focus != nullptr && focus->GetParent() == widget)) {
                return window;
            }
        }
    }
    return fallback;
}

void CViews::Apply(View& view, wxWindow* widget, const ControlState& c, const WindowState& s) {
    if (widget == nullptr) {
        return;
    }
    ++m_updating;
    widget->Show(c.visible);
    widget->Enable(c.enabled);
    if (c.source.kind == ControlKind::Tab) {
        SyncTabs(view, c, static_cast<wxNotebook*>(widget));
    } else {
        WidgetsOf(c.source.kind).apply(widget, c);
    }
    if (c.fontPoints > 0) {
        widget->SetFont(StandInFont(c.fontFace, c.fontPoints));
    }
    if (c.link) {
        widget->SetForegroundColour(*wxBLUE);
        widget->SetCursor(wxCursor(wxCURSOR_HAND));
        wxFont font = widget->GetFont();
        font.SetUnderlined(c.linkStyle == LinkStyle::Underlined);
        widget->SetFont(font);
    }
    const bool paintsParent =
        c.source.kind == ControlKind::Label || c.source.kind == ControlKind::Picture ||
        c.source.kind == ControlKind::CheckBox || c.source.kind == ControlKind::Radio;
    if (s.background && paintsParent) {
        widget->SetBackgroundColour(ToColour(*s.background));
    }
    if (s.focus == c.source.id && c.source.id != kStaticId) {
        widget->SetFocus();
    }
    --m_updating;
}

void CViews::RefreshControl(HWND window, int id) {
    View* view = Find(window);
    if (view == nullptr) {
        return;
    }
    ControlState control;
    WindowState state;
    bool found = false;
    Registry().With(window, [&](WindowState& s) {
        if (ControlState* c = s.Find(id)) {
            control = *c;
            state.background = s.background;
            state.focus = s.focus;
            found = true;
        }
    });
    if (found) {
        Apply(*view, Control(*view, id), control, state);
    }
}

void CViews::RefreshWindow(HWND window) {
    View* view = Find(window);
    if (view == nullptr) {
        return;
    }
    WindowState state;
    Registry().With(window, [&](WindowState& s) {
        state.caption = s.caption;
        state.visible = s.visible;
        state.enabled = s.enabled;
        state.centred = s.centred;
        state.icon = s.icon;
        state.menu = s.menu;
        state.background = s.background;
        state.redraws = s.redraws;
        state.owner = s.owner;
    });
    ++m_updating;
    if (view->frame != nullptr) {
        wxFrame* frame = view->frame;
        frame->SetTitle(ToWx(state.caption));
        if (state.menu && !view->menuBuilt) {
            view->menuBuilt = true;
            frame->SetMenuBar(BuildMenuBar(*state.menu, window));
            frame->SetClientSize(view->clientSize);
        }
        if (!state.icon.empty()) {
            wxMemoryInputStream stream(state.icon.data(), state.icon.size());
            wxImage image(stream, wxBITMAP_TYPE_PNG);
            if (image.IsOk()) {
                wxIcon icon;
                icon.CopyFromBitmap(wxBitmap(image));
                frame->SetIcon(icon);
            }
        }
        if (state.centred && !view->centred) {
            view->centred = true;
            wxWindow* owner = Root(state.owner);
            if (owner != nullptr) {
                const wxRect over = owner->GetScreenRect();
                const wxSize size = frame->GetSize();
                frame->Move(over.x + (over.width - size.x) / 2,
                            over.y + (over.height - size.y) / 2);
            } else {
                frame->Centre();
            }
        }
        frame->Enable(state.enabled);
        if (frame->IsShown() != state.visible) {
            frame->Show(state.visible);
            if (state.visible) {
                frame->Raise();
            }
        }
    } else if (dynamic_cast<wxNotebook*>(view->panel->GetParent()) == nullptr) {
        // A pane in a tab control is shown by the tab control.
        view->panel->Show(state.visible);
    }
    if (state.background) {
        view->panel->SetBackgroundColour(ToColour(*state.background));
        for (auto& [id, widget] : view->controls) {
            if (dynamic_cast<wxGenericStaticText*>(widget) != nullptr ||
                dynamic_cast<wxStaticBitmap*>(widget) != nullptr) {
                widget->SetBackgroundColour(ToColour(*state.background));
            }
        }
        view->panel->Refresh();
    }
    if (state.redraws != view->redraws) {
        view->redraws = state.redraws;
        wxWindow* root = Root(window);
        root->Refresh();
        root->Update();
    }
    --m_updating;
}

void CViews::Destroy(HWND window) {
    View* view = Find(window);
    if (view == nullptr) {
        return;
    }
    if (view->modalLoop != nullptr) {
        view->modalLoop->Exit(IDCANCEL);
    }
    if (view->frame != nullptr) {
        // wx deletes frames when idle; take it off the screen now.
        view->frame->Hide();
        view->frame->Destroy();
    } else {
        if (auto* notebook = dynamic_cast<wxNotebook*>(view->panel->GetParent())) {
            const int index = notebook->FindPage(view->panel);
            if (index != wxNOT_FOUND) {
                notebook->RemovePage(index);
            }
        }
        view->panel->Destroy();
    }
    m_views.erase(window);
}

}  // namespace quillora::ui::wxgui
