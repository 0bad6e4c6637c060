#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Dialog.h"

namespace quillora::engine {

// A named, typed cell of the property grid; on its own a read-only text.
class CPropertyItem {
public:
    // A read-only text cell.
    CPropertyItem(std::u16string name, std::u16string text);

    // The name the owner knows the cell by.
    const std::u16string& GetName() const { return m_name; }
    // How the list shows the cell and how the user changes it.
    quillora::ui::CellKind GetKind() const { return m_kind; }
    // A check box's state.
    quillora::ui::CheckState GetCheck() const { return m_check; }
    void SetCheck(quillora::ui::CheckState check) { m_check = check; }
    // Sets an edit cell's integer, or nothing.
    void SetNumber(std::optional<int> number) { m_number = number; }
    // The text the cell shows: the text, the integer in decimal, or nothing.
    std::u16string GetDisplayValue() const;

protected:
    CPropertyItem(std::u16string name, quillora::ui::CellKind kind);

private:
    std::u16string m_name;
    quillora::ui::CellKind m_kind;
    std::u16string m_text;
    quillora::ui::CheckState m_check = quillora::ui::CheckState::Unchecked;
    std::optional<int> m_number;
};

// A text the user cannot change.
class CPropertyReadOnlyItem : public CPropertyItem {
public:
    using CPropertyItem::CPropertyItem;
};

// A check box.
class CPropertyCheckButtonItem : public CPropertyItem {
public:
    CPropertyCheckButtonItem(std::u16string name, quillora::ui::CheckState check);
};

// An integer the user edits in place; the grid reports the typed text, and the owner stores
// the integer it reads from it (or nothing).
class CPropertyEditItem : public CPropertyItem {
public:
    CPropertyEditItem(std::u16string name, int value);
};

// A change the user made to a cell of the selected row.
struct PropertyChange {
    int row = -1;
    std::u16string name;
    quillora::ui::CheckState check =
        quillora::ui::CheckState::Unchecked;  // a check box's new state
    std::u16string text;                      // the text typed into an edit cell
};

// A grid of named, typed cells on a report-mode list view: full-row selection, lines between the
// cells, and a single click on an editable cell of the selected row starts editing it.
class CPropertyGridCtrl {
public:
    // Takes over list view `listId` of `owner`, which must outlive the grid.
    void SubclassWindow(quillora::ui::CDialog& owner, int listId);
    // The list's client width in pixels, which the columns share.
    int GetClientWidth() const;
    void InsertColumn(int column, std::u16string_view title, int widthPixels);

    // Removes every row.
    void DeleteAllItems();
    // Appends a row whose first cell is `item`; returns the row.
    int InsertItem(const CPropertyItem& item);
    // Puts `item` into a further cell of a row.
    void SetSubItem(int row, int column, const CPropertyItem& item);
    // Replaces the integer of the named edit cell of a row (nothing empties it) and shows it;
    // false when the row has no such cell.
    bool SetItemNumber(int row, std::u16string_view name, std::optional<int> number);
    int GetItemCount() const;
    int GetSelectedIndex() const;
    void SelectItem(int row);

    // Takes the user's change from a notification of the list; nullopt for anything else.
    std::optional<PropertyChange> OnNotify(const quillora::ui::Notification& notification);

private:
    CPropertyItem* Find(int row, int column);
    void Show(int row, int column, const CPropertyItem& item);

    quillora::ui::CDialog* m_owner = nullptr;
    int m_listId = 0;
    std::vector<std::vector<std::optional<CPropertyItem>>> m_rows;
};

}  // namespace quillora::engine
