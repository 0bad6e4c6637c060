/*
 * Loads an icon or a PNG picture from the engine module's own resources and hands it to a dialog.
 * A resource that cannot be found leaves the dialog unchanged.
 */
#include "engine/dialogs/account/DialogImages.h"

#include "platform/win/Resources.h"

namespace quillora::engine {

void SetEngineIcon(quillora::ui::CDialog& dialog, int iconId) {
    if (auto icon = quillora::win::ModuleResources().Find("ICON", iconId)) {
        dialog.SetIcon(*icon);
    }
}

void SetEnginePicture(quillora::ui::CDialog& dialog, int controlId, int pictureId) {
    if (auto picture = quillora::win::ModuleResources().Find("PNG", pictureId)) {
        dialog.SetPicture(controlId, *picture);
    }
}

}  // namespace quillora::engine
