#pragma once

#include "engine/dialogs/transconfig/DialogTabCtrl.h"
#include "engine/dialogs/transconfig/TermLibDlg.h"
#include "platform/ui/Dialog.h"

namespace quillora::engine {

// The corpus dialog: a tab of term libraries and a tab of translation memories, and a link to
// the service's corpus page. OK saves the choices the panes made; Cancel leaves them in memory.
class CCorporaDlg : public quillora::ui::CDialog {
public:
    CCorporaDlg();

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, quillora::ui::CommandCode code) override;
    int OnNotify(const quillora::ui::Notification& notification) override;

private:
    CDialogTabCtrl m_tabCtrl;
    CTermLibDlg m_termPane;
    CTermLibDlg m_memoryPane;
};

}  // namespace quillora::engine
