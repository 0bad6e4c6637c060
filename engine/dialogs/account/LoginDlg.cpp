/*
 * Runs the sign-in dialog. It fills the fields from the stored login and checks the typed name and
 * password locally. It then signs in through the shared config's login object and saves the config
 * only on success. A failure shows a message box and returns without ending the dialog.
 */
#include "engine/dialogs/account/LoginDlg.h"

#include <cstddef>

#include "engine/config/ServerMessages.h"
#include "engine/dialogs/account/DialogImages.h"
#include "engine/dialogs/common/EngineMessageBox.h"
#include "generated/EngineResourceIds.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace quillora::engine {

namespace {

using quillora::ui::CheckState;
using quillora::ui::CommandCode;
using quillora::win::ModuleResources;

using namespace quillora::engine_ids::login;

constexpr int kStringRetrievalUrl = 114;
constexpr int kStringRegisterUrl = 115;
constexpr int kStringPasswordTooShort = 121;
constexpr int kStringNameEmpty = 122;

// The service refuses shorter passwords, so they are not worth a request.
constexpr std::size_t kMinPasswordLength = 4;

}  // namespace

CLoginDlg::CLoginDlg() : CDialog(ModuleResources(), kTemplate) {}

bool CLoginDlg::OnInitDialog() {
    CenterWindow();
    SetEngineIcon(*this, kIconProduct);
    const CLogin* login = CConfig::GetConfig()->GetLogin();
    SetDlgItemText(kName, login->account);
    // The password field always starts empty, whatever the stored login holds.
    SetDlgItemText(kPassword, u"");
    CheckDlgButton(kAutoLogin, login->autoLogin != 0 ? CheckState::Checked : CheckState::Unchecked);
    MakeHyperLink(kRetrievalLink, ModuleResources().LoadString(kStringRetrievalUrl),
                  quillora::ui::LinkAction::OpenUrl);
    MakeHyperLink(kRegisterLink, ModuleResources().LoadString(kStringRegisterUrl),
                  quillora::ui::LinkAction::OpenUrl);
    return true;
}

void CLoginDlg::OnCommand(int id, CommandCode code) {
    // The sign-in button is handled here and not passed to the base class, so with this id only a
    // successful SignIn ends the dialog.
    if (id == kSignIn) {
        SignIn();
        return;
    }
    CDialog::OnCommand(id, code);
}

void CLoginDlg::SignIn() {
    const std::u16string name = GetDlgItemText(kName);
    const std::u16string password = GetDlgItemText(kPassword);
    if (name.empty()) {
        Warn(kStringNameEmpty);
        return;
    }
    // Example: a three-character password stops here with a warning and sends no request, while
    // four characters go on.
    if (password.size() < kMinPasswordLength) {
        Warn(kStringPasswordTooShort);
        return;
    }

    CConfig* config = CConfig::GetConfig();
    CLogin* login = config->GetLogin();
    login->name = name;
    login->account = name;
    login->SetPassword(password);
    login->tid = 0;
    login->autoLogin = IsDlgButtonChecked(kAutoLogin) == CheckState::Checked ? 1 : 0;
    const int result = login->DoLogin(0);
    // Success is read from loginStatus, not from the result of DoLogin; the result only selects
    // the server message shown on failure.
    if (login->loginStatus != 0) {
        EngineMessageBox(GetHwnd(), GetServerMessage(result), std::nullopt,
                         quillora::ui::MB_ICONERROR);
        return;
    }
    // The config file is written only here, after a successful sign-in; a failure returns before
    // it.
    ++login->lognum;
    config->WriteConfigFile();
    EndDialog(kSignIn);
}

void CLoginDlg::Warn(int stringId) {
    EngineMessageBox(GetHwnd(), ModuleResources().LoadString(stringId), std::nullopt,
                     quillora::ui::MB_ICONEXCLAMATION);
}

}  // namespace quillora::engine
