#pragma once

#include <string>

namespace quillora::ui::detail {

// Starts the desktop's default handler (xdg-open) on a URL or folder, as a program of its own
// with the target as its one argument, never through a shell; false when it cannot start.
bool LaunchDefaultHandler(const std::string& target);

}  // namespace quillora::ui::detail
