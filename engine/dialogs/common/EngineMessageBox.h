#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/Types.h"

namespace quillora::engine {

// A message box of the engine: the standard buttons and the default caption speak the configured
// interface language, whatever language the calling thread's UI happens to be in. A caption of
// nullopt leaves the platform's default caption.
int EngineMessageBox(quillora::ui::HWND owner, std::u16string_view text,
                     std::optional<std::u16string_view> caption, unsigned style);

}  // namespace quillora::engine
