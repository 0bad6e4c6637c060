/*
 * Runs the version check once, when the dialog opens, and keeps the outcome in m_updateOffered.
 * Every later button press reads that flag to choose between opening the download page and
 * closing.
 */
#include "engine/dialogs/account/UpdateDlg.h"

#include "engine/dialogs/account/DialogImages.h"
#include "generated/EngineResourceIds.h"
#include "platform/ui/Shell.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace quillora::engine {

namespace {

using quillora::ui::CommandCode;
using quillora::win::ModuleResources;

using namespace quillora::engine_ids::update;

constexpr int kStringDownloadUrl = 113;
constexpr int kStringLatest = 118;
constexpr int kStringClose = 120;

}  // namespace

CUpdateDlg::CUpdateDlg() : CDialog(ModuleResources(), kTemplate) {}

bool CUpdateDlg::OnInitDialog() {
    CenterWindow();
    m_update.SetApiUpdate(CConfig::GetConfig()->GetProduct()->update.c_str());
    // A failed check reads as "up to date": there is nothing the user could do about it here.
    m_updateOffered = m_update.NeedUpdate() != 0;
    // The bar spans 0 to 100 and shows one step at once; nothing else in this dialog moves it.
    ProgressSetRange(kBar, 0, 100);
    ProgressSetPos(kBar, 1);
    if (m_updateOffered) {
        SetEngineIcon(*this, kIconUpdateOffered);
    } else {
        SetEngineIcon(*this, kIconUpToDate);
        SetDlgItemText(kMessage, ModuleResources().LoadString(kStringLatest));
        SetDlgItemText(kButton, ModuleResources().LoadString(kStringClose));
    }
    return true;
}

void CUpdateDlg::OnCommand(int id, CommandCode code) {
    // While an update is offered, the one button opens the page without closing the dialog;
    // otherwise it closes the dialog.
    if (id == kButton) {
        if (m_updateOffered) {
            OpenDownloadPage();
        } else {
            EndDialog(kButton);
        }
        return;
    }
    // With an update offered, OK and Esc also open the download page, and are then still passed to
    // the base handler.
    if ((id == quillora::ui::IDOK || id == quillora::ui::IDCANCEL) && m_updateOffered) {
        OpenDownloadPage();
    }
    CDialog::OnCommand(id, code);
}

void CUpdateDlg::OpenDownloadPage() {
    quillora::ui::OpenUrlInBrowser(ModuleResources().LoadString(kStringDownloadUrl));
}

}  // namespace quillora::engine
