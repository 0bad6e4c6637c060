#pragma once

#include "quillora/Export.h"

extern "C" {

// Shows the settings sheet modally over the host's main window; returns when it closes.
QUILLORA_API void Trans_ShowSettingDlg(void);

}  // extern "C"
