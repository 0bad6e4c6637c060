#pragma once

#include "platform/Export.h"

namespace quillora::ui {

// Where windows go: real windows through wxWidgets, or in memory only.
enum class UiBackend { Headless, Wx };

// Chooses the backend before the first window call, on the main thread (GTK windows live on
// it); false once another one is in use. Without a choice QUILLORA_UI_BACKEND (headless or wx)
// decides, else wx when a display is set.
QPLATFORM_API bool ChooseUiBackend(UiBackend backend);
// The backend in use (choosing it now if nothing has).
QPLATFORM_API UiBackend ActiveUiBackend();

}  // namespace quillora::ui
