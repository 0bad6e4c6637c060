// registry.json as a user or another program may leave it: read, then written back.
#include "platform/com/Registry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quillora::com::CRegistryTree tree;
    if (tree.FromJson(std::string_view(reinterpret_cast<const char*>(data), size))) {
        const auto json = tree.ToJson();
        quillora::com::CRegistryTree reread;
        if (!json || !reread.FromJson(*json)) {
            __builtin_trap();  // what was read must be written whole and read back
        }
    }
    return 0;
}
