#pragma once

#include <string>

#include "engine/dialogs/settings/FontPickerComboCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "quillora/CustomStyle.h"

namespace quillora::engine {

// The "Style" page: font, alignment and line spacing of translated paragraphs. The font choice
// and the line-spacing rule change the configured style as soon as the user picks them; the
// rest is stored and saved on OK.
class CFontOptsPage : public quillora::ui::CPropertyPage {
public:
    // Starts from the configured style.
    CFontOptsPage();

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, quillora::ui::CommandCode code) override;
    int OnApply() override;

private:
    // Enables the setting field and puts the rule's starting value in it, or empties and
    // disables it for rules without a value.
    void ShowSettingForRule();

    CCustomStyle* m_style;
    int m_customFont;  // 0 "Default", 1 "Custom", -1 none
    std::u16string m_fontName;
    int m_alignment;
    int m_lineSpacingRule;
    std::u16string m_settingText;
    CFontPickerComboCtrl m_fontPicker;
};

}  // namespace quillora::engine
