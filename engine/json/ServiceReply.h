#pragma once

#include <rapidjson/document.h>

#include <string_view>

#include "quillora/JsonValue.h"

namespace quillora::engine {

using ServiceDocument = rapidjson::GenericDocument<JsonEncoding>;

// Parses a service reply, UTF-8 bytes, into a document of UTF-16 strings (malformed UTF-8
// becomes U+FFFD first). Returns the parser's error number, 0 when the reply is JSON.
int ParseServiceReply(std::string_view bytes, ServiceDocument& document);

}  // namespace quillora::engine
