// The customUI XML an add-in hands to Office, as wordhost reads it.
#include "wordhost/CustomUi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/Convert.h"
#include "wordhost/HostError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string xml =
        quillora::text::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        const auto customUi = quillora::wordhost::CCustomUi::Parse(xml);
        for (const auto& element : customUi.Elements()) {
            if (customUi.Find(element.id) != &element) {
                __builtin_trap();  // ids are unique, so each finds its own element
            }
        }
    } catch (const quillora::wordhost::CHostError&) {
        // a document Office would refuse: the host reports it
    }
    return 0;
}
