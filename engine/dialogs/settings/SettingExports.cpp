#include "quillora/SettingExports.h"

#include "common/Guard.h"
#include "engine/dialogs/settings/SettingPropertySheet.h"
#include "platform/ui/Windows.h"

using quillora::engine::CSettingPropertySheet;

extern "C" {

void Trans_ShowSettingDlg(void) {
    quillora::RunGuarded(__func__, [&] {
        CSettingPropertySheet sheet;
        sheet.DoModal(quillora::ui::FindHostMainWindow());
    });
}

}  // extern "C"
