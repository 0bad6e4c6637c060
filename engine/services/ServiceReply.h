#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>

#include "quillora/JsonValue.h"

using ServiceDocument = rapidjson::GenericDocument<quillora::engine::JsonEncoding>;

// Parses a service reply, UTF-8 bytes, into a document of UTF-16 strings (malformed UTF-8
// becomes U+FFFD first). Returns the parser's error number, 0 when the reply is JSON.
int ParseServiceReply(std::string_view bytes, ServiceDocument& document);

// The member's value when the object has it with an integer value.
std::optional<int> IntMember(const quillora::engine::JsonValue& object, const char16_t* name);
// The member's value when the object has it with a string value.
std::optional<std::u16string> StringMember(const quillora::engine::JsonValue& object,
                                           const char16_t* name);
// The member when the object has it, whatever its type; null when value is not an object.
const quillora::engine::JsonValue* FindMember(const quillora::engine::JsonValue& object,
                                              const char16_t* name);
