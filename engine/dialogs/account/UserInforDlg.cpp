/*
 * Greets the signed-in user by the name stored in the shared login, opens the product page on Buy
 * and signs out on Logout. Other commands go to the base dialog.
 */
#include "engine/dialogs/account/UserInforDlg.h"

#include "engine/dialogs/account/DialogImages.h"
#include "generated/EngineResourceIds.h"
#include "platform/text/Format.h"
#include "platform/ui/Shell.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace quillora::engine {

namespace {

using quillora::ui::CommandCode;
using quillora::win::ModuleResources;

using namespace quillora::engine_ids::user_infor;

constexpr int kStringProductUrl = 112;
constexpr int kStringHello = 128;

}  // namespace

CUserInforDlg::CUserInforDlg() : CDialog(ModuleResources(), kTemplate) {}

bool CUserInforDlg::OnInitDialog() {
    CenterWindow();
    SetEngineIcon(*this, kIconProduct);
    SetBackgroundColor(quillora::ui::RGB(255, 255, 255));
    // The greeting string and the stored name are joined by one space and followed by a colon; for
    // example, "Hi" and "Ann" give "Hi Ann:".
    SetDlgItemText(kGreeting,
                   quillora::text::Format(u"%s %s:", ModuleResources().LoadString(kStringHello),
                                          CConfig::GetConfig()->GetLogin()->name));
    SetEnginePicture(*this, kPicture, kPictureUserInfor);
    return true;
}

void CUserInforDlg::OnCommand(int id, CommandCode code) {
    switch (id) {
        case kLogout:
            Logout();
            break;
        case kBuy:
            quillora::ui::OpenUrlInBrowser(ModuleResources().LoadString(kStringProductUrl));
            break;
        default:
            CDialog::OnCommand(id, code);
    }
}

void CUserInforDlg::Logout() {
    // Signing out is local: the token is simply no longer used, and the next start must not
    // sign in again on its own.
    CConfig* config = CConfig::GetConfig();
    CLogin* login = config->GetLogin();
    // A loginStatus of 1 is the same non-zero status that the login dialog treats as a failed
    // sign-in. Both changes are saved before the dialog ends with kLogout.
    login->loginStatus = 1;
    login->autoLogin = 0;
    config->WriteConfigFile();
    EndDialog(kLogout);
}

}  // namespace quillora::engine
