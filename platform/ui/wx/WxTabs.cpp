// Tab controls, and the panes they show: a tab control grows until its page holds its pane.

#include <wx/notebook.h>

#include "platform/ui/UserInput.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxViews.h"
#include "platform/ui/wx/WxWidgets.h"

namespace quillora::ui::wxgui {
namespace {

using detail::ControlState;

wxWindow* Create(wxWindow* parent, const ControlTemplate&, wxPoint position, wxSize size) {
    return new wxNotebook(parent, wxID_ANY, position, size);
}

void Bind(HWND window, int id, wxWindow* widget) {
    auto* notebook = static_cast<wxNotebook*>(widget);
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [window, id, notebook](wxBookCtrlEvent&) {
        if (!CViews::Instance().IsUpdating()) {
            detail::SelectItem(window, id, notebook->GetSelection(), detail::Reach::ByToolkit);
        }
    });
}

}  // namespace

const WidgetKind& TabWidgets() {
    // The pages of a tab control are windows of their own, which the views keep (SyncTabs).
    static const WidgetKind kind{Create, Bind, nullptr};
    return kind;
}

void CViews::SyncTabs(View& view, const ControlState& c, wxNotebook* notebook) {
    auto& empty = view.emptyPages[c.source.id];
    std::vector<wxWindow*> wanted;
    for (std::size_t i = 0; i < c.tabs.size(); ++i) {
        wxWindow* page = c.tabs[i].page != nullptr ? Root(c.tabs[i].page) : nullptr;
        if (page == nullptr) {
            if (empty.size() <= i) {
                empty.resize(i + 1, nullptr);
            }
            if (empty[i] == nullptr) {
                empty[i] = new wxPanel(notebook);
            }
            page = empty[i];
        }
        wanted.push_back(page);
    }
    bool same = notebook->GetPageCount() == wanted.size();
    for (std::size_t i = 0; same && i < wanted.size(); ++i) {
        same = notebook->GetPage(i) == wanted[i] &&
               FromWx(notebook->GetPageText(i)) == c.tabs[i].title;
    }
    if (!same) {
        while (notebook->GetPageCount() > 0) {
            notebook->RemovePage(0);
        }
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i]->GetParent() != notebook) {
                wanted[i]->Reparent(notebook);
            }
            // A pane is created hidden, and GTK leaves out the tab of a hidden page.
            wanted[i]->Show();
            notebook->AddPage(wanted[i], ToWx(c.tabs[i].title), false);
        }
    }
    if (c.selection >= 0 && c.selection < static_cast<int>(notebook->GetPageCount()) &&
        notebook->GetSelection() != c.selection) {
        notebook->ChangeSelection(c.selection);
    }
}

void CViews::FitTabToPane(HWND pane, wxSize border) {
    View* paneView = Find(pane);
    if (paneView == nullptr || border.x < 0 || border.y < 0) {
        return;
    }
    auto* notebook = dynamic_cast<wxNotebook*>(paneView->panel->GetParent());
    if (notebook == nullptr || notebook->FindPage(paneView->panel) == wxNOT_FOUND) {
        return;
    }
    const wxSize wanted = paneView->clientSize + border;
    const wxSize shortfall(std::max(0, wanted.x - notebook->GetSize().x),
                           std::max(0, wanted.y - notebook->GetSize().y));
    if (shortfall == wxSize(0, 0)) {
        return;
    }
    for (auto& [window, view] : m_views) {
        for (auto& [id, widget] : view.controls) {
            if (widget == notebook) {
                Grow(view, notebook, shortfall);
                return;
            }
        }
    }
}

void CViews::Grow(View& view, wxWindow* control, wxSize by) {
    const wxRect before = control->GetRect();
    for (auto& [id, widget] : view.controls) {
        if (widget == control) {
            continue;
        }
        wxPoint at = widget->GetPosition();
        if (at.x >= before.GetRight()) {
            at.x += by.x;
        }
        if (at.y >= before.GetBottom()) {
            at.y += by.y;
        }
        widget->Move(at);
    }
    control->SetSize(before.GetSize() + by);
    view.clientSize += by;
    if (view.frame != nullptr) {
        view.frame->SetClientSize(view.clientSize);
    } else {
        view.panel->SetSize(view.clientSize);
    }
}

}  // namespace quillora::ui::wxgui
