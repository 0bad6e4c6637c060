#pragma once

#include <array>
#include <optional>

#include "platform/Export.h"
#include "platform/ui/Types.h"

namespace quillora::ui {

// The colour chooser, modal over `owner`. `customColors` holds the user's 16 custom colours and
// keeps what the user changed there; returns the chosen colour, nullopt when cancelled.
QPLATFORM_API std::optional<COLORREF> ChooseColor(HWND owner, COLORREF initial,
                                                  std::array<COLORREF, 16>& customColors);

}  // namespace quillora::ui
