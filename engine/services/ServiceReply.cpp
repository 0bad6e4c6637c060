#include "engine/services/ServiceReply.h"

#include "platform/text/Convert.h"

using quillora::engine::JsonValue;

int ParseServiceReply(std::string_view bytes, ServiceDocument& document) {
    const std::u16string text = quillora::text::Utf8ToUtf16(bytes);
    rapidjson::GenericStringStream<quillora::engine::JsonEncoding> stream(text.c_str());
    document.ParseStream(stream);
    return static_cast<int>(document.GetParseError());
}

const JsonValue* FindMember(const JsonValue& object, const char16_t* name) {
    if (!object.IsObject()) {
        return nullptr;
    }
    auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

std::optional<int> IntMember(const JsonValue& object, const char16_t* name) {
    const JsonValue* value = FindMember(object, name);
    if (value == nullptr || !value->IsInt()) {
        return std::nullopt;
    }
    return value->GetInt();
}

std::optional<std::u16string> StringMember(const JsonValue& object, const char16_t* name) {
    const JsonValue* value = FindMember(object, name);
    if (value == nullptr || !value->IsString()) {
        return std::nullopt;
    }
    return std::u16string(value->GetString(), value->GetStringLength());
}
