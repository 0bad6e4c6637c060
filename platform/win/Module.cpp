#include "platform/win/Module.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>

#include "platform/text/Convert.h"

namespace quillora::win {

std::u16string GetModuleFilePath(const void* addressInModule) {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(addressInModule, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
        map == nullptr) {
        return {};
    }
    // The loader names the main program by an empty path (dladdr then reports argv[0], which
    // may be relative or changed); the kernel knows the real file.
    std::error_code error;
    const std::filesystem::path file = map->l_name != nullptr && *map->l_name != '\0'
                                           ? std::filesystem::path(map->l_name)
                                           : std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return text::Utf8ToUtf16(std::filesystem::absolute(file, error).string());
}

std::u16string GetModuleBaseName(const void* addressInModule) {
    const std::u16string path = GetModuleFilePath(addressInModule);
    const std::size_t slash = path.rfind(u'/');
    std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0) {
        name.resize(dot);
    }
    return name;
}

}  // namespace quillora::win
