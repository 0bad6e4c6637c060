#pragma once

#include <string_view>

namespace quillora::service {

// Writes one line, with the time, to standard error. Callers never pass a password, token,
// key, query string or body.
void LogLine(std::string_view line);

}  // namespace quillora::service
