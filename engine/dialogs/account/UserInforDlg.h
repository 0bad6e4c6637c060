#pragma once

#include "platform/ui/Dialog.h"

namespace quillora::engine {

// Greets the signed-in user, offers the product page and signs out locally (ends with 1018).
class CUserInforDlg : public quillora::ui::CDialog {
public:
    CUserInforDlg();

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, quillora::ui::CommandCode code) override;

private:
    void Logout();
};

}  // namespace quillora::engine
