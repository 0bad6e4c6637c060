// Registrar scripts, registered and unregistered against an empty tree.
#include "platform/com/Registrar.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string script(size / 2, u'\0');
    for (std::size_t i = 0; i < script.size(); ++i) {
        script[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    quillora::com::CRegistrar registrar;
    registrar.AddReplacement(u"MODULE", u"/opt/quillora/lib.so");
    quillora::com::CRegistryTree tree;
    registrar.Run(script, quillora::com::RegistrarMode::Register, tree);
    registrar.Run(script, quillora::com::RegistrarMode::Unregister, tree);
    return 0;
}
