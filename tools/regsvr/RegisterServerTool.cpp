// quillora-regsvr: registers or unregisters an in-process server through its own exports, as
// the Windows registration tool does. Usage: quillora-regsvr [-u] <server library>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/com/InprocServer.h"
#include "platform/text/Convert.h"

int main(int argc, char** argv) {
    using namespace quillora;
    auto mode = com::RegistrarMode::Register;
    const char* library = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-u") == 0 || std::strcmp(argv[i], "/u") == 0) {
            mode = com::RegistrarMode::Unregister;
        } else if (library == nullptr) {
            library = argv[i];
        } else {
            library = nullptr;
            break;
        }
    }
    if (library == nullptr) {
        std::fprintf(stderr, "usage: %s [-u] <server library>\n", argv[0]);
        return 2;
    }
    // An absolute path keeps the loader from searching the library path, and is what the
    // server writes into its registry entry.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(library, error);
    const com::HRESULT hr = com::RegisterServer(text::Utf8ToUtf16(path.string()), mode);
    const char* action = mode == com::RegistrarMode::Register ? "registration" : "unregistration";
    if (com::Failed(hr)) {
        std::fprintf(stderr, "%s of %s failed: 0x%08X\n", action, path.c_str(),
                     static_cast<unsigned>(hr));
        return 1;
    }
    std::printf("%s of %s succeeded\n", action, path.c_str());
    return 0;
}
