#include "engine/dialogs/transconfig/DialogTabCtrl.h"

namespace quillora::engine {

void CDialogTabCtrl::SubclassWindow(quillora::ui::CDialog& owner, int tabId) {
    m_owner = &owner;
    m_tabId = tabId;
}

void CDialogTabCtrl::AddDialog(std::u16string_view title, const quillora::ui::CDialog& pane) {
    const int index = m_owner->TabGetCount(m_tabId);
    m_owner->TabInsertItem(m_tabId, index, title);
    m_owner->TabSetPage(m_tabId, index, pane.GetHwnd());
}

void CDialogTabCtrl::SetCurSel(int index) {
    m_owner->TabSetCurSel(m_tabId, index);
}

int CDialogTabCtrl::GetCurSel() const {
    return m_owner->TabGetCurSel(m_tabId);
}

bool CDialogTabCtrl::OnNotify(const quillora::ui::Notification& notification) {
    if (notification.controlId != m_tabId ||
        notification.code != quillora::ui::NotifyCode::TabSelChange) {
        return false;
    }
    SetCurSel(GetCurSel());
    return true;
}

}  // namespace quillora::engine
