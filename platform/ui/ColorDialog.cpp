#include "platform/ui/ColorDialog.h"

#include "platform/ui/Backend.h"
#include "platform/ui/Windows.h"

namespace quillora::ui {

std::optional<COLORREF> ChooseColor(HWND owner, COLORREF initial,
                                    std::array<COLORREF, 16>& customColors) {
    return detail::Backend().ChooseColor(IsWindow(owner) ? owner : nullptr, initial, customColors);
}

}  // namespace quillora::ui
