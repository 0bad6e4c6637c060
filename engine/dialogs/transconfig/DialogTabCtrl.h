#pragma once

#include <string_view>

#include "platform/ui/Dialog.h"

namespace quillora::engine {

// A tab control whose tabs each show a child dialog of the owner in the tab's display area.
class CDialogTabCtrl {
public:
    // Takes over tab control `tabId` of `owner`, which must outlive this object.
    void SubclassWindow(quillora::ui::CDialog& owner, int tabId);
    // Adds a last tab titled `title` that shows `pane`, a child dialog created on the owner.
    void AddDialog(std::u16string_view title, const quillora::ui::CDialog& pane);
    // Selects a tab and shows its pane alone.
    void SetCurSel(int index);
    int GetCurSel() const;
    // Shows the pane of the tab the user picked; false when the notification is not the tab's.
    bool OnNotify(const quillora::ui::Notification& notification);

private:
    quillora::ui::CDialog* m_owner = nullptr;
    int m_tabId = 0;
};

}  // namespace quillora::engine
