#include "quillora/CorporaExports.h"

#include "common/Guard.h"
#include "engine/dialogs/transconfig/CorporaDataDlg.h"
#include "engine/dialogs/transconfig/CorporaDlg.h"
#include "engine/dialogs/transconfig/TransconfigPropertySheet.h"
#include "platform/ui/Windows.h"

using quillora::engine::CCorporaDataDlg;
using quillora::engine::CCorporaDlg;
using quillora::engine::CTransconfigPropertySheet;

extern "C" {

void Trans_ShowTransConfigDlg(void) {
    quillora::RunGuarded(__func__, [&] {
        CTransconfigPropertySheet sheet;
        sheet.DoModal(quillora::ui::FindHostMainWindow());
    });
}

void Trans_ShowCorporaDlg(void) {
    quillora::RunGuarded(__func__, [&] {
        CCorporaDlg dialog;
        dialog.DoModal(quillora::ui::GetActiveWindow());
    });
}

void Trans_ShowCorporaDataDlg(const char16_t* text) {
    quillora::RunGuarded(__func__, [&] {
        CCorporaDataDlg dialog(text != nullptr ? text : u"");
        dialog.DoModal(quillora::ui::GetActiveWindow());
    });
}

}  // extern "C"
