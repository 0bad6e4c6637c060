#include "engine/dialogs/settings/SettingPropertySheet.h"

#include "engine/dialogs/settings/SettingIds.h"

namespace quillora::engine {

CSettingPropertySheet::CSettingPropertySheet()
    : CPropertySheet(quillora::win::ModuleResources().LoadString(settings_ids::kSettingSheetTitle),
                     0) {
    AddPage(m_general);
}

}  // namespace quillora::engine
