#pragma once

#include <string>
#include <string_view>

#include "platform/Export.h"

namespace quillora::win {

// $LOCALAPPDATA, else $XDG_DATA_HOME, else $HOME/.local/share (no trailing slash); empty
// when not even the home folder is known.
QPLATFORM_API std::u16string GetLocalAppDataFolder();
// True when the path names an existing directory.
QPLATFORM_API bool IsDirectory(std::u16string_view path);
// True when anything exists at the path.
QPLATFORM_API bool PathFileExists(std::u16string_view path);
// Creates the folder and every missing parent; 1 when the folder exists afterwards, else 0.
QPLATFORM_API int CreateDeepDirectory(std::u16string_view path);

}  // namespace quillora::win
