#include "common/Guard.h"
#include "engine/dialogs/account/AboutDlg.h"
#include "engine/dialogs/account/LoginDlg.h"
#include "engine/dialogs/account/UserInforDlg.h"
#include "platform/ui/Windows.h"
#include "quillora/DialogExports.h"

using quillora::engine::CAboutDlg;
using quillora::engine::CLoginDlg;
using quillora::engine::CUserInforDlg;

namespace {

// Runs a dialog modally over whatever window of this thread is active; its result is of no
// interest to the host, which reads the session instead.
template <typename Dialog>
void ShowModal() {
    Dialog dialog;
    dialog.DoModal(quillora::ui::GetActiveWindow());
}

}  // namespace

extern "C" {

void Trans_ShowAboutDlg(void) {
    quillora::RunGuarded(__func__, [&] { ShowModal<CAboutDlg>(); });
}

void Trans_ShowLoginDlg(void) {
    quillora::RunGuarded(__func__, [&] { ShowModal<CLoginDlg>(); });
}

void Trans_ShowUserInforDlg(void) {
    quillora::RunGuarded(__func__, [&] { ShowModal<CUserInforDlg>(); });
}

}  // extern "C"
