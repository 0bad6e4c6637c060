#pragma once

#include "platform/ui/Dialog.h"

namespace quillora::engine {

// Signs the user in to the online service with a name and a password; ends with 1005 once the
// sign-in succeeded. Failures are shown and leave the dialog open for another try.
class CLoginDlg : public quillora::ui::CDialog {
public:
    CLoginDlg();

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, quillora::ui::CommandCode code) override;

private:
    void SignIn();
    void Warn(int stringId);
};

}  // namespace quillora::engine
