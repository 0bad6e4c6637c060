#pragma once

#include <string>

#include "platform/Export.h"

namespace quillora::win {

// Full path of the file (shared library or program) the given code address was loaded from;
// empty when the address belongs to no loaded file.
QPLATFORM_API std::u16string GetModuleFilePath(const void* addressInModule);
// That file's name without folder and last extension ("quilloraModule" for .../quilloraModule.so).
QPLATFORM_API std::u16string GetModuleBaseName(const void* addressInModule);

}  // namespace quillora::win
