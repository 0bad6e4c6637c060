#include "quillora/CorporaExports.h"

#include "engine/dialogs/transconfig/CorporaDataDlg.h"
#include "engine/dialogs/transconfig/CorporaDlg.h"
#include "engine/dialogs/transconfig/TransconfigPropertySheet.h"
#include "platform/ui/Windows.h"

extern "C" {

void Trans_ShowTransConfigDlg(void) {
    CTransconfigPropertySheet sheet;
    sheet.DoModal(quillora::ui::FindHostMainWindow());
}

void Trans_ShowCorporaDlg(void) {
    CCorporaDlg dialog;
    dialog.DoModal(quillora::ui::GetActiveWindow());
}

void Trans_ShowCorporaDataDlg(const char16_t* text) {
    CCorporaDataDlg dialog(text != nullptr ? text : u"");
    dialog.DoModal(quillora::ui::GetActiveWindow());
}

}  // extern "C"
