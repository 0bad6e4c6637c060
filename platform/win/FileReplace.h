#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Export.h"

namespace quillora::win {

// Who may read a file once it is replaced.
enum class FileAccess {
    OwnerOnly,  // files that hold secrets (password, API key)
    Everyone,
};

// Replaces the file's content: a sibling "<name>.<pid>-<n>.tmp" is written, flushed and renamed
// over it, so the file is either the old one or the new one. Siblings that a process killed in
// the middle of a save left behind are removed first. False, with the old file left as it was,
// on any failure.
QPLATFORM_API bool ReplaceFileContent(const std::filesystem::path& file, std::string_view bytes,
                                      FileAccess access);

}  // namespace quillora::win
