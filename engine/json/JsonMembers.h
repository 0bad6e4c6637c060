#pragma once

#include <string>
#include <string_view>

#include "quillora/JsonValue.h"

namespace quillora::engine {

// How a missing member is read. A member that is present with another JSON type than expected
// leaves the field as it was in either case.
enum class Presence {
    Required,  // missing: the field becomes 0, 0.0 or the empty text
    Optional,  // missing: the field keeps its value
};

// The first member of an object with the name (names compare exactly); null when the value is no
// object or has no such member.
const JsonValue* FindMember(const JsonValue& object, std::u16string_view name);
// The member when it is an object; null when it is missing or of another type.
const JsonValue* FindObject(const JsonValue& object, std::u16string_view name);
// The member when it is an object, an empty object when it is missing, null when it has another
// type.
const JsonValue* FindObjectOrEmpty(const JsonValue& object, std::u16string_view name);

// The text of a string value.
std::u16string_view StringOf(const JsonValue& value);

void ReadInt(const JsonValue& object, std::u16string_view name, int& field, Presence presence);
void ReadString(const JsonValue& object, std::u16string_view name, std::u16string& field,
                Presence presence);
// Takes any JSON number.
void ReadFloat(const JsonValue& object, std::u16string_view name, float& field, Presence presence);

}  // namespace quillora::engine
