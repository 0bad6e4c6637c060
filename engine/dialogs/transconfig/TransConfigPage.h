#pragma once

#include "platform/ui/PropertySheet.h"
#include "quillora/CustomStyle.h"

namespace quillora::engine {

// The "Translation" page: whether corpus or machine results come first, and whether list numbers
// are turned into text for selections and for whole documents. It edits the global style; the
// values reach config.json with the next write of the configuration.
class CTransConfigPage : public quillora::ui::CPropertyPage {
public:
    CTransConfigPage();

protected:
    bool OnInitDialog() override;
    int OnApply() override;

private:
    void FillListChoices(int comboId, int storedType);

    CCustomStyle* m_style;
    int m_transType;  // index of the checked radio of the group at kTermLibFirstRadio
};

}  // namespace quillora::engine
