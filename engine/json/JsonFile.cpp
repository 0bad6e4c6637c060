#include "engine/json/JsonFile.h"

#include <cstdio>
#include <memory>

#include "platform/json/Json.h"
#include "platform/text/Convert.h"

namespace quillora::engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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
    return !json::ParseAnyEncoding(bytes, document).IsError();
}

bool ReplaceFile(const std::u16string& path, std::string_view bytes, FileAccess access) {
    return win::ReplaceFileContent(text::Utf16ToUtf8(path), bytes, access);
}

}  // namespace quillora::engine
