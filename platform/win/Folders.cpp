#include "platform/win/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/text/Convert.h"

namespace quillora::win {
namespace {

std::string NativePath(std::u16string_view path) {
    return text::Utf16ToUtf8(path);
}

const char* NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string HomeFolder() {
    if (const char* home = NonEmptyVariable("HOME")) {
        return home;
    }
    // Services and some sandboxes run without HOME; the password database still knows it.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

std::string StripTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

std::u16string GetLocalAppDataFolder() {
    std::string folder;
    if (const char* local = NonEmptyVariable("LOCALAPPDATA")) {
        folder = local;
    } else if (const char* xdg = NonEmptyVariable("XDG_DATA_HOME")) {
        folder = xdg;
    } else if (const std::string home = StripTrailingSlashes(HomeFolder()); !home.empty()) {
        folder = home + "/.local/share";
    }
    return text::Utf8ToUtf16(StripTrailingSlashes(std::move(folder)));
}

bool IsDirectory(std::u16string_view path) {
    struct stat info {};
    return !path.empty() && ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathFileExists(std::u16string_view path) {
    struct stat info {};
    return !path.empty() && ::stat(NativePath(path).c_str(), &info) == 0;
}

int CreateDeepDirectory(std::u16string_view path) {
    if (IsDirectory(path)) {
        return 1;
    }
    // Walk the path level by level, creating each missing one; empty parts ("//", a trailing
    // slash) are skipped, and an absolute path keeps its leading slash.
    const std::string native = NativePath(path);
    std::string prefix = native.starts_with('/') ? "/" : "";
    std::size_t start = 0;
    while (start <= native.size()) {
        std::size_t end = native.find('/', start);
        if (end == std::string::npos) {
            end = native.size();
        }
        if (end > start) {
            prefix.append(native, start, end - start);
            prefix.push_back('/');
            if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
                return 0;
            }
        }
        start = end + 1;
    }
    // A file standing where the folder should be is not a folder.
    return IsDirectory(path) ? 1 : 0;
}

}  // namespace quillora::win
