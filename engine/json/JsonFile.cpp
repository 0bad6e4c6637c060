#include "engine/json/JsonFile.h"

#include <fcntl.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/text/Convert.h"

namespace quillora::engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::u16string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(text::Utf16ToUtf8(path).c_str(), "rb"));
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[4096];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.append(chunk, count);
    }
    if (std::ferror(file.get())) {
        return std::nullopt;
    }
    return bytes;
}

bool ParseJson(std::string_view bytes, JsonDocument& document) {
    rapidjson::MemoryStream memory(bytes.data(), bytes.size());
    rapidjson::AutoUTFInputStream<unsigned, rapidjson::MemoryStream> input(memory);
    // Iterative parsing keeps a deeply nested file from exhausting the stack.
    document.ParseStream<rapidjson::kParseIterativeFlag, rapidjson::AutoUTF<unsigned>>(input);
    return !document.HasParseError();
}

bool ReplaceFile(const std::u16string& path, std::string_view bytes, FileAccess access) {
    const std::string target = text::Utf16ToUtf8(path);
    std::string sibling = target + ".XXXXXX";
    const int fd = ::mkstemp(sibling.data());
    if (fd < 0) {
        return false;
    }
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(sibling.c_str(), target.c_str()) != 0) {
        ::unlink(sibling.c_str());
        return false;
    }
    return true;
}

}  // namespace quillora::engine
