#include "quillora/SettingExports.h"

#include "engine/dialogs/settings/SettingPropertySheet.h"
#include "platform/ui/Windows.h"

extern "C" {

void Trans_ShowSettingDlg(void) {
    CSettingPropertySheet sheet;
    sheet.DoModal(quillora::ui::FindHostMainWindow());
}

}  // extern "C"
