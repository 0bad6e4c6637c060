#pragma once

#include "engine/dialogs/settings/DefaultOptsPage.h"
#include "platform/ui/PropertySheet.h"

namespace quillora::engine {

// The settings sheet ("Option"): the General page under OK and Cancel.
class CSettingPropertySheet : public quillora::ui::CPropertySheet {
public:
    // A sheet titled with the engine's "Option" string, opening on its first page.
    CSettingPropertySheet();

private:
    CDefaultOptsPage m_general;
};

}  // namespace quillora::engine
