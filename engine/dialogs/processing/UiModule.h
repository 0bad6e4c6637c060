#pragma once

#include "platform/ui/MessageLoop.h"

namespace quillora::engine {

// The engine's UI module: the thread that loaded the library and the message loops that the
// processing windows run, one per thread. It lives as long as the library.
quillora::ui::CAppModule& EngineUiModule();

}  // namespace quillora::engine
