#pragma once

#include <rapidjson/encodings.h>
#include <rapidjson/fwd.h>

namespace quillora::engine {

// The engine parses JSON into documents of UTF-16 strings, the text form used everywhere inside
// the system.
using JsonEncoding = rapidjson::UTF16<char16_t>;

using JsonValue =
    rapidjson::GenericValue<JsonEncoding, rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>>;

}  // namespace quillora::engine
