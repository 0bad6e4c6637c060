#include "platform/win/FileReplace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

namespace quillora::win {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The process that wrote a sibling "<name>.<pid>-<n>.tmp" of `name`, or 0 when `entry` is not one.
pid_t WriterOf(std::string_view entry, std::string_view name) {
    if (entry.size() <= name.size() + 1 + kTemporarySuffix.size() || !entry.starts_with(name) ||
        entry[name.size()] != '.' || !entry.ends_with(kTemporarySuffix)) {
        return 0;
    }
    entry.remove_prefix(name.size() + 1);
    entry.remove_suffix(kTemporarySuffix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), pid);
    if (error != std::errc() || end == entry.data() || end == entry.data() + entry.size() ||
        *end != '-' || pid <= 0) {
        return 0;
    }
    return pid;
}

// A save killed between writing its sibling and renaming it leaves the sibling behind; once its
// process is gone nobody will finish it.
void RemoveAbandonedSiblings(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string name = file.filename().string();
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const pid_t writer = WriterOf(it->path().filename().string(), name);
        if (writer != 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH) {
            std::filesystem::remove(it->path(), error);
            error.clear();
        }
    }
}

}  // namespace

bool ReplaceFileContent(const std::filesystem::path& file, std::string_view bytes,
                        FileAccess access) {
    RemoveAbandonedSiblings(file);
    static std::atomic<unsigned> s_saves{0};
    std::filesystem::path sibling = file;
    sibling += "." + std::to_string(::getpid()) + "-" + std::to_string(++s_saves) +
               std::string(kTemporarySuffix);
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    const int fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        return false;
    }
    const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(sibling.c_str(), file.c_str()) != 0) {
        ::unlink(sibling.c_str());
        return false;
    }
    return true;
}

}  // namespace quillora::win
