#include "engine/dialogs/account/AboutDlg.h"

#include "engine/dialogs/account/DialogImages.h"
#include "engine/dialogs/account/UpdateDlg.h"
#include "generated/EngineResourceIds.h"
#include "platform/ui/Windows.h"
#include "platform/win/Resources.h"

namespace quillora::engine {

namespace {

using quillora::ui::CommandCode;
using quillora::win::ModuleResources;

using namespace quillora::engine_ids::about;

constexpr int kStringProductUrl = 112;

}  // namespace

CAboutDlg::CAboutDlg() : CDialog(ModuleResources(), kTemplate) {}

bool CAboutDlg::OnInitDialog() {
    CenterWindow();
    SetEngineIcon(*this, kIconProduct);
    SetBackgroundColor(quillora::ui::RGB(255, 255, 255));
    SetEnginePicture(*this, kPicture, kPictureAbout);
    MakeHyperLink(kAboutUsLink, ModuleResources().LoadString(kStringProductUrl),
                  quillora::ui::LinkAction::OpenUrl);
    return true;
}

void CAboutDlg::OnCommand(int id, CommandCode code) {
    if (id == kVersionCheck) {
        CUpdateDlg update;
        update.DoModal(quillora::ui::GetActiveWindow());
        return;
    }
    CDialog::OnCommand(id, code);
}

}  // namespace quillora::engine
