#pragma once

#include <string_view>

#include "platform/Export.h"

namespace quillora::ui {

// Opens an http or https address in the user's default browser. Other schemes, and addresses
// with control characters or spaces, are refused (false); nothing goes through a shell.
QPLATFORM_API bool OpenUrlInBrowser(std::u16string_view url);

// Opens an existing folder in the desktop's file manager; false when it is not a folder.
QPLATFORM_API bool OpenFolder(std::u16string_view path);

}  // namespace quillora::ui
