#include "engine/json/JsonMembers.h"

#include <rapidjson/document.h>

namespace quillora::engine {
namespace {

// Applies the presence rule; returns the member to convert, or null when nothing is to be read.
template <typename Field>
const JsonValue* Locate(const JsonValue& object, std::u16string_view name, Field& field,
                        Presence presence) {
    const JsonValue* member = FindMember(object, name);
    if (member == nullptr && presence == Presence::Required) {
        field = Field{};
    }
    return member;
}

}  // namespace

const JsonValue* FindMember(const JsonValue& object, std::u16string_view name) {
    if (!object.IsObject()) {
        return nullptr;
    }
    for (const auto& member : object.GetObject()) {
        if (member.name.IsString() && StringOf(member.name) == name) {
            return &member.value;
        }
    }
    return nullptr;
}

const JsonValue* FindObject(const JsonValue& object, std::u16string_view name) {
    const JsonValue* member = FindMember(object, name);
    return member != nullptr && member->IsObject() ? member : nullptr;
}

const JsonValue* FindObjectOrEmpty(const JsonValue& object, std::u16string_view name) {
    static const JsonValue kEmptyObject(rapidjson::kObjectType);
    const JsonValue* member = FindMember(object, name);
    if (member == nullptr) {
        return &kEmptyObject;
    }
    return member->IsObject() ? member : nullptr;
}

std::u16string_view StringOf(const JsonValue& value) {
    return {value.GetString(), value.GetStringLength()};
}

void ReadInt(const JsonValue& object, std::u16string_view name, int& field, Presence presence) {
    const JsonValue* member = Locate(object, name, field, presence);
    if (member != nullptr && member->IsInt()) {
        field = member->GetInt();
    }
}

void ReadString(const JsonValue& object, std::u16string_view name, std::u16string& field,
                Presence presence) {
    const JsonValue* member = Locate(object, name, field, presence);
    if (member != nullptr && member->IsString()) {
        field.assign(StringOf(*member));
    }
}

void ReadFloat(const JsonValue& object, std::u16string_view name, float& field, Presence presence) {
    const JsonValue* member = Locate(object, name, field, presence);
    if (member != nullptr && member->IsNumber()) {
        field = static_cast<float>(member->GetDouble());
    }
}

}  // namespace quillora::engine
