/*
 * Passes every argument unchanged to the platform message box and adds the configured interface
 * language, which is read from the shared config on each call.
 */
#include "engine/dialogs/common/EngineMessageBox.h"

#include "platform/ui/MessageBox.h"
#include "quillora/Config.h"

namespace quillora::engine {

int EngineMessageBox(quillora::ui::HWND owner, std::u16string_view text,
                     std::optional<std::u16string_view> caption, unsigned style) {
    return quillora::ui::MessageBoxEx(owner, text, caption, style,
                                      CConfig::GetConfig()->GetLanguage());
}

}  // namespace quillora::engine
