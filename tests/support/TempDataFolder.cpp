#include "tests/support/TempDataFolder.h"

#include <stdlib.h>

namespace quillora::testsupport {

CTempDataFolder::CTempDataFolder() {
    if (const char* previous = getenv("LOCALAPPDATA")) {
        m_previous = previous;
    }
    setenv("LOCALAPPDATA", Path().c_str(), 1);
}

CTempDataFolder::~CTempDataFolder() {
    if (m_previous) {
        setenv("LOCALAPPDATA", m_previous->c_str(), 1);
    } else {
        unsetenv("LOCALAPPDATA");
    }
}

}  // namespace quillora::testsupport
