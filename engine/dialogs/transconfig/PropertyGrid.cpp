#include "engine/dialogs/transconfig/PropertyGrid.h"

#include <string>

#include "platform/text/Convert.h"

namespace quillora::engine {

using quillora::ui::CellKind;
using quillora::ui::CheckState;

CPropertyItem::CPropertyItem(std::u16string name, std::u16string text)
    : m_name(std::move(name)), m_kind(CellKind::Text), m_text(std::move(text)) {}

CPropertyItem::CPropertyItem(std::u16string name, CellKind kind)
    : m_name(std::move(name)), m_kind(kind) {}

std::u16string CPropertyItem::GetDisplayValue() const {
    switch (m_kind) {
        case CellKind::Text:
            return m_text;
        case CellKind::Edit:
            return m_number ? quillora::text::Utf8ToUtf16(std::to_string(*m_number))
                            : std::u16string();
        case CellKind::Check:
            break;
    }
    return {};
}

CPropertyCheckButtonItem::CPropertyCheckButtonItem(std::u16string name, CheckState check)
    : CPropertyItem(std::move(name), CellKind::Check) {
    SetCheck(check);
}

CPropertyEditItem::CPropertyEditItem(std::u16string name, int value)
    : CPropertyItem(std::move(name), CellKind::Edit) {
    SetNumber(value);
}

void CPropertyGridCtrl::SubclassWindow(quillora::ui::CDialog& owner, int listId) {
    m_owner = &owner;
    m_listId = listId;
    m_rows.clear();
}

int CPropertyGridCtrl::GetClientWidth() const {
    return m_owner->ListGetClientWidth(m_listId);
}

void CPropertyGridCtrl::InsertColumn(int column, std::u16string_view title, int widthPixels) {
    m_owner->ListInsertColumn(m_listId, column, title, widthPixels);
}

void CPropertyGridCtrl::DeleteAllItems() {
    m_owner->ListDeleteAllItems(m_listId);
    m_rows.clear();
}

int CPropertyGridCtrl::InsertItem(const CPropertyItem& item) {
    const int row = m_owner->ListInsertItem(m_listId, static_cast<int>(m_rows.size()), u"");
    m_rows.emplace_back();
    SetSubItem(row, 0, item);
    return row;
}

void CPropertyGridCtrl::SetSubItem(int row, int column, const CPropertyItem& item) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0) {
        return;
    }
    auto& cells = m_rows[row];
    if (column >= static_cast<int>(cells.size())) {
        cells.resize(column + 1);
    }
    cells[column] = item;
    Show(row, column, item);
}

bool CPropertyGridCtrl::SetItemNumber(int row, std::u16string_view name,
                                      std::optional<int> number) {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        return false;
    }
    auto& cells = m_rows[row];
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        if (cells[column] && cells[column]->GetName() == name &&
            cells[column]->GetKind() == CellKind::Edit) {
            cells[column]->SetNumber(number);
            Show(row, column, *cells[column]);
            return true;
        }
    }
    return false;
}

int CPropertyGridCtrl::GetItemCount() const {
    return static_cast<int>(m_rows.size());
}

int CPropertyGridCtrl::GetSelectedIndex() const {
    return m_owner->ListGetSelectedRow(m_listId);
}

void CPropertyGridCtrl::SelectItem(int row) {
    m_owner->ListSelectRow(m_listId, row);
}

std::optional<PropertyChange> CPropertyGridCtrl::OnNotify(
    const quillora::ui::Notification& notification) {
    if (notification.controlId != m_listId ||
        notification.code != quillora::ui::NotifyCode::CellChanged) {
        return std::nullopt;
    }
    CPropertyItem* item = Find(notification.row, notification.column);
    if (item == nullptr) {
        return std::nullopt;
    }
    const int row = notification.row;
    const int column = notification.column;
    if (item->GetKind() == CellKind::Check) {
        const CheckState check = m_owner->ListGetCellCheck(m_listId, row, column);
        item->SetCheck(check);
        return PropertyChange{row, item->GetName(), check, {}};
    }
    if (item->GetKind() == CellKind::Edit) {
        return PropertyChange{row, item->GetName(), CheckState::Unchecked,
                              m_owner->ListGetCellText(m_listId, row, column)};
    }
    return std::nullopt;
}

CPropertyItem* CPropertyGridCtrl::Find(int row, int column) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0 ||
        column >= static_cast<int>(m_rows[row].size()) || !m_rows[row][column]) {
        return nullptr;
    }
    return &*m_rows[row][column];
}

void CPropertyGridCtrl::Show(int row, int column, const CPropertyItem& item) {
    m_owner->ListSetCell(m_listId, row, column, item.GetKind(), item.GetDisplayValue());
    if (item.GetKind() == CellKind::Check) {
        m_owner->ListSetCellCheck(m_listId, row, column, item.GetCheck());
    }
}

}  // namespace quillora::engine
