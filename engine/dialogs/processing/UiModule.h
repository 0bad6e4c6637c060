#pragma once

#include "platform/ui/MessageLoop.h"

// The engine's UI module: the thread that loaded the library and the message loops that the
// processing windows run, one per thread. It lives as long as the library.
quillora::ui::CAppModule& EngineUiModule();
