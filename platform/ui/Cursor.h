#pragma once

#include "platform/Export.h"

namespace quillora::ui {

enum class CursorKind { Arrow, Wait };

// Shows a cursor over the process's windows; returns the one shown before.
QPLATFORM_API CursorKind SetCursor(CursorKind cursor);
// The cursor the process shows now.
QPLATFORM_API CursorKind GetCursor();

}  // namespace quillora::ui
