/*
 * Maps the configured interface language onto the page's radio group and back. Chinese (PRC) shows
 * as index 1 and any other language as index 0. On apply, index 1 saves Chinese, and any other
 * index, including none checked, saves US English before the config file is written.
 */
#include "engine/dialogs/settings/DefaultOptsPage.h"

#include "engine/dialogs/settings/SettingIds.h"
#include "quillora/Config.h"

namespace quillora::engine {

namespace {

constexpr int kChineseIndex = 1;

}  // namespace

CDefaultOptsPage::CDefaultOptsPage()
    : CPropertyPage(quillora::win::ModuleResources(),
                    quillora::engine_ids::general_page::kTemplate),
      m_languageIndex(CConfig::GetConfig()->GetLanguage() == quillora::win::kLangChinesePRC
                          ? kChineseIndex
                          : 0) {}

bool CDefaultOptsPage::OnInitDialog() {
    CheckRadioGroup(settings_ids::kLanguageEnglish, m_languageIndex);
    return true;
}

int CDefaultOptsPage::OnApply() {
    // The group is read from its first button, kLanguageEnglish.
    m_languageIndex = GetRadioGroupIndex(settings_ids::kLanguageEnglish);
    CConfig* config = CConfig::GetConfig();
    config->GetGeneralConfig()->SetLanguage(m_languageIndex == kChineseIndex
                                                ? quillora::win::kLangChinesePRC
                                                : quillora::win::kLangEnglishUS);
    config->WriteConfigFile();
    return quillora::ui::PSNRET_NOERROR;
}

}  // namespace quillora::engine
