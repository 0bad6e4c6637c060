// Dialog and menu templates: the same JSON text read as each.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    std::string error;
    quillora::ui::ParseDialogTemplate(json, &error);
    quillora::ui::ParseMenuTemplate(json, &error);
    return 0;
}
