#pragma once

#include "platform/ui/Dialog.h"

namespace quillora::engine {

// Resource ids of the engine's pictures and icons.
inline constexpr int kIconProduct = 103;
inline constexpr int kIconUpdateOffered = 115;
inline constexpr int kIconUpToDate = 118;
inline constexpr int kPictureAbout = 104;
inline constexpr int kPictureUserInfor = 124;

// Gives the window the engine's icon `iconId`; the window keeps its icon when the engine lacks it.
void SetEngineIcon(quillora::ui::CDialog& dialog, int iconId);
// Shows the engine's PNG picture `pictureId` in control `controlId`; nothing when it is missing.
void SetEnginePicture(quillora::ui::CDialog& dialog, int controlId, int pictureId);

}  // namespace quillora::engine
