#pragma once

#include "engine/dialogs/settings/FontOptsPage.h"
#include "engine/dialogs/transconfig/TransConfigPage.h"
#include "platform/ui/PropertySheet.h"

namespace quillora::engine {

// The translation-config sheet ("Translation setting"): the Translation page, then the Style page,
// under OK and Cancel.
class CTransconfigPropertySheet : public quillora::ui::CPropertySheet {
public:
    // A sheet titled with the engine's "Translation setting" string, opening on its first page.
    CTransconfigPropertySheet();

private:
    CTransConfigPage m_transConfigPage;
    CFontOptsPage m_fontOptsPage;
};

}  // namespace quillora::engine
