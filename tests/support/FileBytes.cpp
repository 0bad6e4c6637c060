#include "tests/support/FileBytes.h"

#include <fstream>
#include <iterator>

namespace quillora::testsupport {

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace quillora::testsupport
