#include "engine/dialogs/transconfig/TransConfigPage.h"

#include "engine/dialogs/settings/ChoiceList.h"
#include "generated/EngineResourceIds.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace quillora::engine {

using namespace quillora::engine_ids::trans_config;

namespace {

constexpr int kListChoicesString = 148;  // "Keep Original ;Turn to text;"

// 0 keeps list numbers, anything else turns them into text.
int ListTypeOf(int selection) {
    return selection != 0 ? 1 : 0;
}

}  // namespace

CTransConfigPage::CTransConfigPage()
    : CPropertyPage(quillora::win::ModuleResources(), kTemplate),
      m_style(CConfig::GetConfig()->GetCustomStyle()),
      m_transType(m_style->transType) {}

bool CTransConfigPage::OnInitDialog() {
    CheckRadioGroup(kTermLibFirstRadio, m_transType);
    FillListChoices(kSelectionListCombo, m_style->transSelListType);
    FillListChoices(kDocumentListCombo, m_style->transAllListType);
    return true;
}

int CTransConfigPage::OnApply() {
    m_transType = GetRadioGroupIndex(kTermLibFirstRadio);
    m_style->transType = m_transType;
    m_style->transSelListType = ListTypeOf(ComboGetCurSel(kSelectionListCombo));
    m_style->transAllListType = ListTypeOf(ComboGetCurSel(kDocumentListCombo));
    return quillora::ui::PSNRET_NOERROR;
}

void CTransConfigPage::FillListChoices(int comboId, int storedType) {
    for (const std::u16string& choice :
         SplitChoiceList(quillora::win::ModuleResources().LoadString(kListChoicesString))) {
        ComboAddString(comboId, choice);
    }
    ComboSetCurSel(comboId, storedType != 0 ? 1 : 0);
}

}  // namespace quillora::engine
