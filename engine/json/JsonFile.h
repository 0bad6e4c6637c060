#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>

#include "quillora/JsonValue.h"

namespace quillora::engine {

using JsonDocument = rapidjson::GenericDocument<JsonEncoding>;

// Who may read a file the engine writes.
enum class FileAccess {
    OwnerOnly,  // files that hold secrets (password, API key)
    Everyone,
};

// The whole content of a file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::u16string& path);

// Parses JSON whose encoding comes from a byte-order mark or, without one, from the zero bytes
// among the first four (UTF-8, UTF-16 or UTF-32, either byte order; UTF-8 by default). False on
// any syntax or encoding error.
bool ParseJson(std::string_view bytes, JsonDocument& document);

// Replaces the file's content: a sibling is written, flushed and renamed over it, so the file is
// either the old one or the new one. False, with the old file left as it was, on any failure.
bool ReplaceFile(const std::u16string& path, std::string_view bytes, FileAccess access);

}  // namespace quillora::engine
