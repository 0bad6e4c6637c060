#pragma once

#include "platform/ui/Dialog.h"
#include "quillora/Update.h"

namespace quillora::engine {

// Asks the service for the current version when it opens: offers the download page when the
// installed version differs, else says that it is the latest.
class CUpdateDlg : public quillora::ui::CDialog {
public:
    CUpdateDlg();

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, quillora::ui::CommandCode code) override;

private:
    void OpenDownloadPage();

    CUpdate m_update;
    bool m_updateOffered = false;
};

}  // namespace quillora::engine
