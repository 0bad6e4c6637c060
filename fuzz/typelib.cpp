// Type-library descriptions.
#include "platform/com/TypeLib.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quillora::com::TypeLibrary library;
    std::string error;
    quillora::com::LoadTypeLibrary(std::string_view(reinterpret_cast<const char*>(data), size),
                                   &library, &error);
    return 0;
}
