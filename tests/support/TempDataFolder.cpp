#include "tests/support/TempDataFolder.h"

#include <stdlib.h>

#include <stdexcept>

namespace quillora::testsupport {

CTempDataFolder::CTempDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillora-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary data folder");
    }
    m_path = pattern;
    if (const char* previous = getenv("LOCALAPPDATA")) {
        m_previous = previous;
    }
    setenv("LOCALAPPDATA", m_path.c_str(), 1);
}

CTempDataFolder::~CTempDataFolder() {
    if (m_previous) {
        setenv("LOCALAPPDATA", m_previous->c_str(), 1);
    } else {
        unsetenv("LOCALAPPDATA");
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace quillora::testsupport
