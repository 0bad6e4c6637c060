#pragma once

#include "platform/ui/PropertySheet.h"

namespace quillora::engine {

// The "General" page: the interface language, which takes effect at the next start.
class CDefaultOptsPage : public quillora::ui::CPropertyPage {
public:
    // Starts from the configured interface language.
    CDefaultOptsPage();

protected:
    bool OnInitDialog() override;
    int OnApply() override;

private:
    // 0 English, 1 Chinese, -1 none: the checked radio of the language group.
    int m_languageIndex;
};

}  // namespace quillora::engine
