// A child process for the registry-lock test: adds COUNT keys "<PREFIX><n>" to the registry
// store in FILE, one change at a time, as registrations do.
//   registry_writer FILE PREFIX COUNT
#include <cstdio>
#include <string>

#include "platform/com/Registry.h"
#include "platform/text/Convert.h"
#include "tests/safety/RegistryRace.h"

int main(int argc, char** argv) {
    using namespace quillora::com;
    if (argc != 4) {
        std::fprintf(stderr, "usage: registry_writer FILE PREFIX COUNT\n");
        return 2;
    }
    const CRegistryStore store(argv[1]);
    const std::u16string prefix = quillora::text::Utf8ToUtf16(argv[2]);
    const int count = std::stoi(argv[3]);
    for (int n = 0; n < count; ++n) {
        const HRESULT hr = store.Edit([&](CRegistryTree& tree) {
            tree.SetValue(RegistryRoot::CurrentUser, quillora::safetytest::RaceKey(prefix, n), u"",
                          static_cast<DWORD>(n));
            return S_OK;
        });
        if (Failed(hr)) {
            std::fprintf(stderr, "registry_writer: change %d failed\n", n);
            return 1;
        }
    }
    return 0;
}
