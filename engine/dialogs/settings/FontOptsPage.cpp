/*
 * Edits the shared custom style through a pointer taken at construction. The font radio and the
 * line-spacing rule write to that style as soon as they change. Alignment, the spacing value and
 * the face name are written only once OnApply validates the field, and then the whole config file
 * is saved.
 */
#include "engine/dialogs/settings/FontOptsPage.h"

#include "engine/dialogs/common/EngineMessageBox.h"
#include "engine/dialogs/settings/ChoiceList.h"
#include "engine/dialogs/settings/LineSpacingText.h"
#include "engine/dialogs/settings/SettingIds.h"
#include "platform/ui/MessageBox.h"
#include "quillora/Config.h"

namespace quillora::engine {

namespace ids = settings_ids;
using quillora::ui::CommandCode;

namespace {

constexpr int kDefaultFont = 0;
constexpr int kCustomFont = 1;

std::u16string LoadEngineString(int id) {
    return quillora::win::ModuleResources().LoadString(id);
}

}  // namespace

CFontOptsPage::CFontOptsPage()
    : CPropertyPage(quillora::win::ModuleResources(), quillora::engine_ids::style_page::kTemplate),
      m_style(CConfig::GetConfig()->GetCustomStyle()),
      m_customFont(m_style->fontCustom),
      m_fontName(m_style->fontName.empty() ? LoadEngineString(ids::kDefaultFontName)
                                           : m_style->fontName),
      m_alignment(m_style->paragraphAlign),
      m_lineSpacingRule(m_style->lineSpacingRule) {}

bool CFontOptsPage::OnInitDialog() {
    // m_settingText is still empty here, and ShowSettingForRule below overwrites the field in any
    // case.
    SetDlgItemText(ids::kSettingEdit, m_settingText);
    CheckRadioGroup(ids::kFontDefault, m_customFont);

    m_fontPicker.SubclassWindow(*this, ids::kFontPicker);
    m_fontPicker.Fill();
    if (m_customFont == kDefaultFont) {
        m_fontPicker.Disable();
    }
    // SelectFace matches by prefix, so a stored name may select a longer face that begins with it.
    if (!m_fontName.empty()) {
        m_fontPicker.SelectFace(m_fontName);
    }

    for (const std::u16string& choice : SplitChoiceList(LoadEngineString(ids::kAlignmentChoices))) {
        ComboAddString(ids::kAlignmentList, choice);
    }
    // The stored alignment and rule are used directly as list positions, so they must follow the
    // order of the choice strings.
    ComboSetCurSel(ids::kAlignmentList, m_alignment);
    for (const std::u16string& choice :
         SplitChoiceList(LoadEngineString(ids::kLineSpacingChoices))) {
        ComboAddString(ids::kLineSpacingList, choice);
    }
    ComboSetCurSel(ids::kLineSpacingList, m_lineSpacingRule);

    ShowSettingForRule();
    UpDownSetBuddy(ids::kSettingSpin, ids::kSettingEdit);
    return true;
}

void CFontOptsPage::ShowSettingForRule() {
    // The stored spacing is not shown: every rule starts from its usual value.
    if (RuleTakesValue(m_lineSpacingRule)) {
        EnableDlgItem(ids::kSettingEdit);
    } else {
        DisableDlgItem(ids::kSettingEdit);
    }
    SetDlgItemText(ids::kSettingEdit, DefaultSettingText(m_lineSpacingRule));
}

void CFontOptsPage::OnCommand(int id, CommandCode code) {
    // Only clicks and selection changes are handled here; no command is passed on to the base
    // class.
    if (id == ids::kFontCustom && code == CommandCode::Clicked) {
        m_customFont = kCustomFont;
        m_style->fontCustom = kCustomFont;
        m_fontPicker.Enable();
    } else if (id == ids::kFontDefault && code == CommandCode::Clicked) {
        m_customFont = kDefaultFont;
        m_style->fontCustom = kDefaultFont;
        m_fontPicker.Disable();
    } else if (id == ids::kLineSpacingList && code == CommandCode::SelectionChange) {
        m_lineSpacingRule = ComboGetCurSel(ids::kLineSpacingList);
        m_style->lineSpacingRule = m_lineSpacingRule;
        ShowSettingForRule();
    }
}

int CFontOptsPage::OnApply() {
    m_settingText = GetDlgItemText(ids::kSettingEdit);
    m_customFont = GetRadioGroupIndex(ids::kFontDefault);
    m_alignment = ComboGetCurSel(ids::kAlignmentList);
    m_lineSpacingRule = ComboGetCurSel(ids::kLineSpacingList);

    // An empty field, as with rules that take no value, keeps the stored spacing. Text that does
    // not parse or reads as zero, such as "abc" or "0", shows a message and returns PSNRET_INVALID
    // before anything else is stored.
    if (!m_settingText.empty()) {
        const std::optional<float> spacing = ParseLineSpacing(m_settingText);
        if (!spacing) {
            EngineMessageBox(nullptr, LoadEngineString(ids::kDigitsRequired), std::nullopt,
                             quillora::ui::MB_ICONHAND);
            return quillora::ui::PSNRET_INVALID;
        }
        m_style->lineSpacing = *spacing;
    }
    m_style->paragraphAlign = m_alignment;
    m_style->lineSpacingRule = m_lineSpacingRule;
    // When no face is selected, the previous face name is kept and saved again.
    if (std::optional<std::u16string> face = m_fontPicker.GetSelectedFace()) {
        m_fontName = std::move(*face);
    }
    m_style->fontName = m_fontName;
    CConfig::GetConfig()->WriteConfigFile();
    return quillora::ui::PSNRET_NOERROR;
}

}  // namespace quillora::engine
