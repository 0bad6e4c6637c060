#include "engine/dialogs/transconfig/CorporaDataDlg.h"

#include "engine/dialogs/account/DialogImages.h"
#include "engine/dialogs/common/EngineMessageBox.h"
#include "engine/dialogs/transconfig/CorporaSetup.h"
#include "engine/dialogs/transconfig/DialogText.h"
#include "generated/EngineResourceIds.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace quillora::engine {

using quillora::ui::CommandCode;

using namespace quillora::engine_ids::corpora_data;

namespace {

constexpr int kBlankTermString = 143;
constexpr int kBlankTranslationString = 144;
constexpr int kNoLibraryString = 145;
constexpr int kAddFailedString = 146;
constexpr int kAddedString = 147;
constexpr unsigned kWarningStyle = quillora::ui::MB_ICONWARNING | quillora::ui::MB_OKCANCEL;
constexpr unsigned kSuccessStyle = quillora::ui::MB_ICONINFORMATION | quillora::ui::MB_OK;

}  // namespace

CCorporaDataDlg::CCorporaDataDlg(std::u16string term)
    : CDialog(quillora::win::ModuleResources(), kTemplate),
      m_term(std::move(term)),
      m_catalogue(CConfig::GetConfig()->GetTranslateConfig()),
      m_corporaLib(PrepareCorporaLib()) {}

bool CCorporaDataDlg::OnInitDialog() {
    CenterWindow();
    SetEngineIcon(*this, kIconProduct);
    SetDlgItemText(kTermEdit, m_term);
    SetDlgItemText(kTranslationEdit, m_translation);
    m_corporaLib->InitList(1);
    _Corpora filter;
    filter.lasType = 1;
    filter.field = -1;
    filter.status = 1;
    m_libraries.clear();
    if (m_corporaLib->FindList(m_libraries, filter) > 0) {
        for (const _Corpora* library : m_libraries) {
            ComboAddString(kLibraryCombo, library->name);
        }
        ComboSetCurSel(kLibraryCombo, 0);
        ShowLanguagePair();
    }
    return true;
}

void CCorporaDataDlg::OnCommand(int id, CommandCode code) {
    if (id == kAddButton && code == CommandCode::Clicked) {
        Add();
    } else if (id == kLibraryCombo && code == CommandCode::SelectionChange) {
        ShowLanguagePair();
    } else {
        CDialog::OnCommand(id, code);
    }
}

void CCorporaDataDlg::ShowLanguagePair() {
    const int selection = ComboGetCurSel(kLibraryCombo);
    if (selection < 0 || selection >= static_cast<int>(m_libraries.size())) {
        return;
    }
    if (auto pair = LanguagePairText(*m_catalogue, *m_libraries[selection])) {
        SetDlgItemText(kLanguagePair, *pair);
    }
}

void CCorporaDataDlg::Add() {
    m_term = TrimWhiteSpace(GetDlgItemText(kTermEdit));
    m_translation = TrimWhiteSpace(GetDlgItemText(kTranslationEdit));
    if (m_term.empty()) {
        ShowMessage(kBlankTermString, kWarningStyle);
        return;
    }
    if (m_translation.empty()) {
        ShowMessage(kBlankTranslationString, kWarningStyle);
        return;
    }
    const int selection = ComboGetCurSel(kLibraryCombo);
    if (selection < 0 || selection >= static_cast<int>(m_libraries.size())) {
        ShowMessage(kNoLibraryString, kWarningStyle);
        return;
    }
    const int result =
        m_corporaLib->AddCorporaData(m_libraries[selection]->id, m_term, m_translation);
    if (result < 1) {
        ShowMessage(kAddedString, kSuccessStyle);
        EndDialog(quillora::ui::IDOK);
    } else {
        ShowMessage(kAddFailedString, kWarningStyle);
    }
}

int CCorporaDataDlg::ShowMessage(int stringId, unsigned style) const {
    return EngineMessageBox(quillora::ui::FindHostMainWindow(),
                            quillora::win::ModuleResources().LoadString(stringId),
                            std::u16string_view(u""), style);
}

}  // namespace quillora::engine
