#pragma once

#include "platform/ui/Dialog.h"

namespace quillora::engine {

// Shows the product picture, the hotline and a link to the maker's page, and runs the version
// check on request.
class CAboutDlg : public quillora::ui::CDialog {
public:
    CAboutDlg();

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, quillora::ui::CommandCode code) override;
};

}  // namespace quillora::engine
