#include "engine/dialogs/transconfig/CorporaDlg.h"

#include "engine/dialogs/account/DialogImages.h"
#include "generated/EngineResourceIds.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace quillora::engine {

using quillora::ui::CommandCode;

using namespace quillora::engine_ids::corpora;

namespace {

constexpr int kCorpusPageString = 135;
constexpr int kTermTabString = 136;
constexpr int kMemoryTabString = 137;

}  // namespace

CCorporaDlg::CCorporaDlg()
    : CDialog(quillora::win::ModuleResources(), kTemplate),
      m_termPane(CTermLibDlg::Mode::TermLibrary),
      m_memoryPane(CTermLibDlg::Mode::TranslationMemory) {}

bool CCorporaDlg::OnInitDialog() {
    const auto& strings = quillora::win::ModuleResources();
    CenterWindow();
    SetEngineIcon(*this, kIconProduct);
    m_tabCtrl.SubclassWindow(*this, kTabs);
    m_termPane.CreateChild(GetHwnd());
    m_tabCtrl.AddDialog(strings.LoadString(kTermTabString), m_termPane);
    m_memoryPane.CreateChild(GetHwnd());
    m_tabCtrl.AddDialog(strings.LoadString(kMemoryTabString), m_memoryPane);
    m_tabCtrl.SetCurSel(0);
    MakeHyperLink(kCorpusLink, strings.LoadString(kCorpusPageString),
                  quillora::ui::LinkAction::OpenUrl);
    return true;
}

void CCorporaDlg::OnCommand(int id, CommandCode code) {
    if (id == quillora::ui::IDOK) {
        // Saves the choices the panes stored in the corpus client's local list.
        CConfig::GetConfig()->WriteConfigFile();
        EndDialog(quillora::ui::IDOK);
    } else if (id == quillora::ui::IDCANCEL) {
        EndDialog(quillora::ui::IDCANCEL);
    } else {
        CDialog::OnCommand(id, code);
    }
}

int CCorporaDlg::OnNotify(const quillora::ui::Notification& notification) {
    m_tabCtrl.OnNotify(notification);
    return 0;
}

}  // namespace quillora::engine
