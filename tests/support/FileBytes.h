#pragma once

#include <filesystem>
#include <string>

namespace quillora::testsupport {

// Every byte of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace quillora::testsupport
