#include "platform/ui/wx/WxViews.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/gauge.h>
#include <wx/generic/stattextg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

#include "platform/text/Convert.h"
#include "platform/ui/Model.h"
#include "platform/ui/Shell.h"
#include "platform/ui/wx/DialogUnits.h"
#include "platform/ui/wx/WxText.h"

namespace quillora::ui::wxgui {
namespace {

using detail::ControlState;
using detail::CWindowRegistry;
using detail::WindowState;

CWindowRegistry& Registry() {
    return CWindowRegistry::Instance();
}

wxColour ToColour(COLORREF color) {
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// A combo box whose items are drawn each in its own face: the font picker's look.
class CFaceComboBox : public wxOwnerDrawnComboBox {
public:
    using wxOwnerDrawnComboBox::wxOwnerDrawnComboBox;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override {
        if (item == wxNOT_FOUND) {
            return;
        }
        const wxString face = GetString(item);
        wxFont font(wxFontInfo(GetFont().GetPointSize()).FaceName(face));
        dc.SetFont((flags & wxODCB_PAINTING_CONTROL) == 0 && font.IsOk() ? font : GetFont());
        dc.DrawText(face, rect.x + 3, rect.y + (rect.height - dc.GetCharHeight()) / 2);
    }
};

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

// Notifies a window's code of a change the user made to a list cell.
void NotifyCell(HWND window, int id, int row, int column) {
    detail::DeliverNotify(window, {id, NotifyCode::CellChanged, row, column});
}

// An edit field over one cell: Enter or leaving it commits, Esc discards.
void OpenCellEditor(HWND window, int id, CGridList* list, int row, int column) {
    wxRect rect;
    if (!list->GetSubItemRect(row, column, rect)) {
        return;
    }
    std::u16string original;
    Registry().WithControl(window, id, [&](ControlState& c) {
        if (row < static_cast<int>(c.rows.size()) &&
            column < static_cast<int>(c.rows[row].size())) {
            original = c.rows[row][column].text;
        }
    });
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
        if (!commit || text == original) {
            return;
        }
        bool changed = false;
        Registry().WithControl(window, id, [&](ControlState& c) {
            if (row < static_cast<int>(c.rows.size()) &&
                column < static_cast<int>(c.rows[row].size())) {
                c.rows[row][column].text = text;
                changed = true;
            }
        });
        if (changed) {
            CViews::Instance().RefreshControl(window, id);
            NotifyCell(window, id, row, column);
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
    const long row = list->HitTest(event.GetPosition(), flags);
    const int column = ColumnAt(list, event.GetPosition().x);
    if (row == wxNOT_FOUND || column < 0) {
        return;
    }
    CellKind kind = CellKind::Text;
    bool wasSelected = false;
    Registry().WithControl(window, id, [&](ControlState& c) {
        wasSelected = c.selection == row;
        if (row < static_cast<long>(c.rows.size()) &&
            column < static_cast<int>(c.rows[row].size())) {
            kind = c.rows[row][column].kind;
        }
    });
    // After the list has selected the row.
    wxTheApp->CallAfter([=] {
        if (kind == CellKind::Check) {
            Registry().WithControl(window, id, [&](ControlState& c) {
                auto& check = c.rows[row][column].check;
                check = check == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked;
            });
            CViews::Instance().RefreshControl(window, id);
            NotifyCell(window, id, row, column);
        } else if (kind == CellKind::Edit && wasSelected) {
            OpenCellEditor(window, id, list, row, column);
        }
    });
}

void ApplyList(CGridList* list, const ControlState& c) {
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

void ApplyItems(wxItemContainer* combo, const ControlState& c) {
    bool same = combo->GetCount() == c.items.size();
    for (unsigned i = 0; same && i < c.items.size(); ++i) {
        same = FromWx(combo->GetString(i)) == c.items[i].text;
    }
    if (!same) {
        combo->Clear();
        for (const auto& item : c.items) {
            combo->Append(ToWx(item.text));
        }
    }
    combo->SetSelection(c.selection >= 0 ? c.selection : wxNOT_FOUND);
}

void ApplyPicture(wxStaticBitmap* picture, const ControlState& c) {
    if (c.picture.empty()) {
        return;
    }
    wxMemoryInputStream stream(c.picture.data(), c.picture.size());
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    if (image.IsOk()) {
        picture->SetBitmap(wxBitmap(image));
    }
}

wxWindow* CreateWidget(wxWindow* parent, const ControlTemplate& source, wxPoint position,
                       wxSize size) {
    const std::uint32_t style = source.style;
    const wxString text = ToWx(source.text);
    const long align = (style & kStyleRight) != 0    ? wxALIGN_RIGHT
                       : (style & kStyleCenter) != 0 ? wxALIGN_CENTRE_HORIZONTAL
                                                     : wxALIGN_LEFT;
    switch (source.kind) {
        case ControlKind::Label:
            return new wxGenericStaticText(parent, wxID_ANY, text, position, size,
                                           align | wxST_NO_AUTORESIZE);
        case ControlKind::Edit: {
            long flags = 0;
            flags |= (style & kStylePassword) != 0 ? wxTE_PASSWORD : 0;
            flags |= (style & kStyleMultiline) != 0 ? wxTE_MULTILINE : 0;
            flags |= (style & kStyleReadOnly) != 0 ? wxTE_READONLY : 0;
            flags |= (style & kStyleRight) != 0 ? wxTE_RIGHT : 0;
            return new wxTextCtrl(parent, wxID_ANY, text, position, size, flags);
        }
        case ControlKind::Button: {
            auto* button = new wxButton(parent, wxID_ANY, text, position, size);
            if ((style & kStyleDefault) != 0) {
                button->SetDefault();
            }
            return button;
        }
        case ControlKind::CheckBox:
            return new wxCheckBox(parent, wxID_ANY, text, position, size);
        case ControlKind::Radio:
            return new wxRadioButton(parent, wxID_ANY, text, position, size,
                                     (style & kStyleGroup) != 0 ? wxRB_GROUP : 0);
        case ControlKind::ComboBox: {
            // The template's height includes the dropped-down list.
            const wxSize closed(size.GetWidth(), -1);
            if ((style & kStyleOwnerDraw) != 0) {
                return new CFaceComboBox(parent, wxID_ANY, wxEmptyString, position, closed, 0,
                                         nullptr, wxCB_READONLY);
            }
            if ((style & kStyleDropDown) != 0) {
                return new wxComboBox(parent, wxID_ANY, wxEmptyString, position, closed);
            }
            return new wxChoice(parent, wxID_ANY, position, closed);
        }
        case ControlKind::ListView:
            return new CGridList(parent, wxID_ANY, position, size,
                                 wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
        case ControlKind::Tab:
            return new wxNotebook(parent, wxID_ANY, position, size);
        case ControlKind::Progress:
            return new wxGauge(parent, wxID_ANY, 100, position, size);
        case ControlKind::UpDown:
            return new wxSpinButton(parent, wxID_ANY, position, size, wxSP_VERTICAL);
        case ControlKind::Picture:
            return new wxStaticBitmap(parent, wxID_ANY, wxNullBitmap, position, size);
        case ControlKind::GroupBox:
            return new wxStaticBox(parent, wxID_ANY, text, position, size);
    }
    return nullptr;
}

// wx refuses item ids from 0x7fff up, while commands take the whole 16-bit range: every item
// gets an id of wx's own and its menu hands the item's command to the window.
void AppendMenuItems(wxMenu* menu, const std::vector<MenuItem>& items, HWND window) {
    for (const MenuItem& item : items) {
        if (item.separator) {
            menu->AppendSeparator();
        } else if (!item.items.empty()) {
            auto* popup = new wxMenu;
            AppendMenuItems(popup, item.items, window);
            menu->AppendSubMenu(popup, ToWx(item.text));
        } else {
            const wxMenuItem* added = menu->Append(wxID_ANY, ToWx(item.text));
            menu->Bind(
                wxEVT_MENU,
                [window, command = item.command](wxCommandEvent&) {
                    detail::DeliverCommand(window, command, CommandCode::Menu);
                },
                added->GetId());
        }
    }
}

wxMenuBar* BuildMenuBar(const MenuTemplate& source, HWND window) {
    auto* bar = new wxMenuBar;
    for (const MenuItem& item : source.items) {
        auto* popup = new wxMenu;
        AppendMenuItems(popup, item.items, window);
        bar->Append(popup, ToWx(item.text));
    }
    return bar;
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
    const auto [baseX, baseY] = DialogBaseUnits(state.source.fontFace, state.source.fontSize);
    Registry().With(window, [&](WindowState& s) {
        s.baseUnitX = baseX;
        s.baseUnitY = baseY;
    });
    auto px = [&](int x) { return x * baseX / 4; };
    auto py = [&](int y) { return y * baseY / 8; };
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
        wxWindow* widget = CreateWidget(view.panel, control.source, wxPoint(px(r.x), py(r.y)),
                                        wxSize(px(r.width), py(r.height)));
        if (control.source.kind == ControlKind::CheckBox ||
            control.source.kind == ControlKind::Radio) {
            // GTK's indicators need more height than small dialog fonts give; grow about the
            // centre line.
            const int wanted = widget->GetBestSize().y;
            const wxRect rect = widget->GetRect();
            if (rect.height < wanted) {
                widget->SetSize(rect.x, rect.y - (wanted - rect.height) / 2, rect.width, wanted);
            }
        }
        view.controls.emplace_back(control.source.id, widget);
        BindControl(window, control.source.id, widget);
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

void CViews::BindControl(HWND window, int id, wxWindow* widget) {
    auto command = [window, id](CommandCode code) { detail::DeliverCommand(window, id, code); };
    if (auto* label = dynamic_cast<wxGenericStaticText*>(widget)) {
        label->Bind(wxEVT_LEFT_UP, [window, id](wxMouseEvent&) {
            bool link = false;
            bool notify = false;
            LinkAction action = LinkAction::OpenUrl;
            std::u16string url;
            Registry().WithControl(window, id, [&](ControlState& c) {
                link = c.link && c.enabled;
                action = c.linkAction;
                url = c.linkUrl;
                notify = (c.source.style & kStyleNotify) != 0 && c.enabled;
            });
            if (link && action == LinkAction::NotifyOwner) {
                detail::DeliverNotify(window, {id, NotifyCode::Click});
            } else if (link) {
                OpenUrlInBrowser(url);
            } else if (notify) {
                detail::DeliverCommand(window, id, CommandCode::Clicked);
            }
        });
    } else if (auto* edit = dynamic_cast<wxTextCtrl*>(widget)) {
        edit->Bind(wxEVT_TEXT, [this, window, id, edit, command](wxCommandEvent&) {
            if (m_updating != 0) {
                return;
            }
            const std::u16string text = FromWx(edit->GetValue());
            Registry().WithControl(window, id, [&](ControlState& c) { c.text = text; });
            command(CommandCode::EditChange);
        });
    } else if (auto* button = dynamic_cast<wxButton*>(widget)) {
        button->Bind(wxEVT_BUTTON, [command](wxCommandEvent&) { command(CommandCode::Clicked); });
    } else if (auto* check = dynamic_cast<wxCheckBox*>(widget)) {
        check->Bind(wxEVT_CHECKBOX, [window, id, check, command](wxCommandEvent&) {
            Registry().WithControl(window, id, [&](ControlState& c) {
                c.check = check->GetValue() ? CheckState::Checked : CheckState::Unchecked;
            });
            command(CommandCode::Clicked);
        });
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(widget)) {
        radio->Bind(wxEVT_RADIOBUTTON, [this, window, command](wxCommandEvent&) {
            // GTK has cleared the rest of the group; copy every radio's state back.
            for (auto& [controlId, other] : Controls(window)) {
                if (auto* r = dynamic_cast<wxRadioButton*>(other)) {
                    const bool on = r->GetValue();
                    Registry().WithControl(window, controlId, [&](ControlState& c) {
                        c.check = on ? CheckState::Checked : CheckState::Unchecked;
                    });
                }
            }
            command(CommandCode::Clicked);
        });
    } else if (auto* list = dynamic_cast<CGridList*>(widget)) {
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this, window, id](wxListEvent& event) {
            if (m_updating != 0) {
                return;
            }
            const int row = static_cast<int>(event.GetIndex());
            Registry().WithControl(window, id, [&](ControlState& c) { c.selection = row; });
            detail::DeliverNotify(window, {id, NotifyCode::ItemChanged, row, -1});
        });
        list->Rows()->Bind(wxEVT_LEFT_DOWN, [window, id, list](wxMouseEvent& event) {
            ClickCell(window, id, list, event);
        });
    } else if (auto* notebook = dynamic_cast<wxNotebook*>(widget)) {
        notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this, window, id, notebook](wxBookCtrlEvent&) {
            if (m_updating != 0) {
                return;
            }
            const int selection = notebook->GetSelection();
            Registry().WithControl(window, id, [&](ControlState& c) { c.selection = selection; });
            detail::DeliverNotify(window, {id, NotifyCode::TabSelChange});
        });
    } else if (auto* items = dynamic_cast<wxItemContainer*>(widget)) {
        auto changed = [this, window, id, items, command](wxCommandEvent&) {
            if (m_updating != 0) {
                return;
            }
            const int selection = items->GetSelection();
            Registry().WithControl(window, id, [&](ControlState& c) { c.selection = selection; });
            command(CommandCode::SelectionChange);
        };
        widget->Bind(wxEVT_CHOICE, changed);
        widget->Bind(wxEVT_COMBOBOX, changed);
    }
}

void CViews::Apply(View& view, wxWindow* widget, const ControlState& c, const WindowState& s) {
    if (widget == nullptr) {
        return;
    }
    ++m_updating;
    widget->Show(c.visible);
    widget->Enable(c.enabled);
    switch (c.source.kind) {
        case ControlKind::Label:
        case ControlKind::GroupBox:
        case ControlKind::Button:
            if (widget->GetLabel() != ToWx(c.text)) {
                widget->SetLabel(ToWx(c.text));
            }
            break;
        case ControlKind::CheckBox:
            widget->SetLabel(ToWx(c.text));
            static_cast<wxCheckBox*>(widget)->SetValue(c.check == CheckState::Checked);
            break;
        case ControlKind::Radio:
            widget->SetLabel(ToWx(c.text));
            // GTK keeps one radio of a group on; a radio is cleared by checking another.
            if (c.check == CheckState::Checked) {
                static_cast<wxRadioButton*>(widget)->SetValue(true);
            }
            break;
        case ControlKind::Edit: {
            auto* edit = static_cast<wxTextCtrl*>(widget);
            if (FromWx(edit->GetValue()) != c.text) {
                edit->ChangeValue(ToWx(c.text));
            }
            break;
        }
        case ControlKind::ComboBox:
            ApplyItems(dynamic_cast<wxItemContainer*>(widget), c);
            break;
        case ControlKind::ListView:
            ApplyList(static_cast<CGridList*>(widget), c);
            break;
        case ControlKind::Tab:
            SyncTabs(view, c, static_cast<wxNotebook*>(widget));
            break;
        case ControlKind::Progress: {
            auto* gauge = static_cast<wxGauge*>(widget);
            const int span = std::max(1, c.rangeHigh - c.rangeLow);
            gauge->SetRange(span);
            gauge->SetValue(std::clamp(c.position - c.rangeLow, 0, span));
            break;
        }
        case ControlKind::Picture:
            ApplyPicture(static_cast<wxStaticBitmap*>(widget), c);
            break;
        case ControlKind::UpDown:
            break;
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
