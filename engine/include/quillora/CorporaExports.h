#pragma once

#include "quillora/Export.h"

// The translation-config sheet and the corpus dialogs, each run modally until it closes.
extern "C" {

// The "Translation setting" sheet (Translation and Style pages), owned by the host's main window.
QUILLORA_API void Trans_ShowTransConfigDlg(void);
// The corpus dialog (term libraries and translation memories), owned by the active window.
QUILLORA_API void Trans_ShowCorporaDlg(void);
// The "Add term" dialog proposing `text` (may be null) as the term, owned by the active window.
QUILLORA_API void Trans_ShowCorporaDataDlg(const char16_t* text);

}  // extern "C"
