// List views in report mode whose cells may be check boxes or edited in place.

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <memory>

#include "platform/ui/Controls.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxViews.h"
#include "platform/ui/wx/WxWidgets.h"

namespace quillora::ui::wxgui {
namespace {

using detail::ControlState;
using detail::Reach;

// The list view that gives access to the window its rows are drawn in.
class CGridList : public wxListCtrl {
public:
    using wxListCtrl::wxListCtrl;
    wxWindow* Rows() const { return reinterpret_cast<wxWindow*>(m_mainWin); }
};

wxString CellText(const detail::ListCell& cell) {
    if (cell.kind == CellKind::Check) {
        return ToWx(cell.check == CheckState::Checked ? u"☑" : u"☐");
    }
    return ToWx(cell.text);
}

// The kind and text of a cell, and whether its row is the selected one.
struct CellSnapshot {
    CellKind kind = CellKind::Text;
    std::u16string text;
    bool rowSelected = false;
};

CellSnapshot Snapshot(HWND window, int id, int row, int column) {
    CellSnapshot snapshot;
    detail::CWindowRegistry::Instance().WithControl(window, id, [&](ControlState& c) {
        snapshot.rowSelected = c.selection == row;
        if (const detail::ListCell* cell = detail::ExistingCell(c, row, column)) {
            snapshot.kind = cell->kind;
            snapshot.text = cell->text;
        }
    });
    return snapshot;
}

// An edit field over one cell: Enter or leaving it commits, Esc discards.
void OpenCellEditor(HWND window, int id, CGridList* list, int row, int column) {
    wxRect rect;
    if (!list->GetSubItemRect(row, column, rect)) {
        return;
    }
    const std::u16string original = Snapshot(window, id, row, column).text;
    auto* editor = new wxTextCtrl(list->Rows(), wxID_ANY, ToWx(original), rect.GetPosition(),
                                  rect.GetSize(), wxTE_PROCESS_ENTER);
    editor->SetFocus();
    editor->SelectAll();
    auto done = std::make_shared<bool>(false);
    auto finish = [=](bool commit) {
        if (*done) {
            return;
        }
        *done = true;
        const std::u16string text = FromWx(editor->GetValue());
        wxTheApp->CallAfter([editor] { editor->Destroy(); });
        if (commit) {
            detail::CommitCellEdit(window, id, row, column, text, Reach::ByToolkit);
        }
    };
    editor->Bind(wxEVT_TEXT_ENTER, [=](wxCommandEvent&) { finish(true); });
    editor->Bind(wxEVT_KILL_FOCUS, [=](wxFocusEvent& event) {
        event.Skip();
        finish(true);
    });
    editor->Bind(wxEVT_CHAR_HOOK, [=](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) {
            finish(false);
        } else {
            event.Skip();
        }
    });
}

// The column under x in the rows window.
int ColumnAt(wxListCtrl* list, int x) {
    int right = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        right += list->GetColumnWidth(column);
        if (x < right) {
            return column;
        }
    }
    return -1;
}

void ClickCell(HWND window, int id, CGridList* list, wxMouseEvent& event) {
    event.Skip();
    int flags = 0;
    const long found = list->HitTest(event.GetPosition(), flags);
    const int column = ColumnAt(list, event.GetPosition().x);
    if (found == wxNOT_FOUND || column < 0) {
        return;
    }
    const int row = static_cast<int>(found);
    const CellSnapshot cell = Snapshot(window, id, row, column);
    // After the list has selected the row.
    wxTheApp->CallAfter([=] {
        if (cell.kind == CellKind::Check) {
            detail::ToggleCell(window, id, row, column, Reach::ByToolkit);
        } else if (cell.kind == CellKind::Edit && cell.rowSelected) {
            OpenCellEditor(window, id, list, row, column);
        }
    });
}

wxWindow* Create(wxWindow* parent, const ControlTemplate&, wxPoint position, wxSize size) {
    return new CGridList(parent, wxID_ANY, position, size,
                         wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
}

void Bind(HWND window, int id, wxWindow* widget) {
    auto* list = static_cast<CGridList*>(widget);
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [window, id](wxListEvent& event) {
        if (!CViews::Instance().IsUpdating()) {
            detail::SelectItem(window, id, static_cast<int>(event.GetIndex()), Reach::ByToolkit);
        }
    });
    list->Rows()->Bind(wxEVT_LEFT_DOWN, [window, id, list](wxMouseEvent& event) {
        ClickCell(window, id, list, event);
    });
}

void Apply(wxWindow* widget, const ControlState& c) {
    auto* list = static_cast<CGridList*>(widget);
    list->Freeze();
    list->ClearAll();
    for (int column = 0; column < static_cast<int>(c.columns.size()); ++column) {
        list->InsertColumn(column, ToWx(c.columns[column].title), wxLIST_FORMAT_LEFT,
                           c.columns[column].width);
    }
    for (int row = 0; row < static_cast<int>(c.rows.size()); ++row) {
        const auto& cells = c.rows[row];
        list->InsertItem(row, cells.empty() ? wxString() : CellText(cells[0]));
        for (int column = 1;
             column < static_cast<int>(cells.size()) && column < static_cast<int>(c.columns.size());
             ++column) {
            list->SetItem(row, column, CellText(cells[column]));
        }
    }
    if (c.selection >= 0 && c.selection < list->GetItemCount()) {
        list->SetItemState(c.selection, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    list->Thaw();
}

}  // namespace

const WidgetKind& ListViewWidgets() {
    static const WidgetKind kind{Create, Bind, Apply};
    return kind;
}

}  // namespace quillora::ui::wxgui
