// What happens when a host loads quilloraModule.
#include "common/Log.h"

namespace {

// Runs once when the library is attached to the process. Opening and closing the log at once
// leaves the log folder and this library's log file in place from the first load on.
__attribute__((constructor)) void OnLibraryLoad() {
    quillora::LogOpen();
    quillora::LogClose();
}

}  // namespace
