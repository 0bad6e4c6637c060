#include "engine/services/TranslateJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/json/JsonMembers.h"
#include "engine/json/ServiceReply.h"
#include "platform/text/Convert.h"
#include "quillora/FixedText.h"
#include "quillora/ResultCodes.h"

namespace quillora::engine {

namespace {

class CCompactJson {
public:
    CCompactJson() : m_writer(m_buffer) { m_writer.StartObject(); }

    void Text(const char* key, std::u16string_view value) {
        const std::string utf8 = quillora::text::Utf16ToUtf8(value);
        m_writer.Key(key);
        m_writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
    }
    void Bool(const char* key, bool value) {
        m_writer.Key(key);
        m_writer.Bool(value);
    }
    void Int(const char* key, int value) {
        m_writer.Key(key);
        m_writer.Int(value);
    }
    std::string Finish() {
        m_writer.EndObject();
        return std::string(m_buffer.GetString(), m_buffer.GetSize());
    }

private:
    rapidjson::StringBuffer m_buffer;
    rapidjson::Writer<rapidjson::StringBuffer> m_writer;
};

std::u16string JoinTranslatedTexts(const JsonValue& translation) {
    std::u16string result;
    if (!translation.IsArray()) {
        return result;
    }
    for (const JsonValue& element : translation.GetArray()) {
        const JsonValue* translated = FindMember(element, u"translated");
        if (translated == nullptr || !translated->IsArray()) {
            continue;
        }
        for (const JsonValue& part : translated->GetArray()) {
            const JsonValue* text = FindMember(part, u"text");
            if (text != nullptr && text->IsString()) {
                result += StringOf(*text);
            }
        }
    }
    return result;
}

}  // namespace

std::string BuildTranslateRequest(const TransParam& param, std::u16string_view text) {
    CCompactJson json;
    json.Text("srcl", u"n" + std::u16string(FixedText(param.fromCode)));
    json.Text("tgtl", u"n" + std::u16string(FixedText(param.toCode)));
    json.Text("text", text);
    json.Bool("detoken", true);
    json.Bool("align", true);
    json.Int("nbest", 1);
    if (std::u16string_view token = FixedText(param.authToken); !token.empty()) {
        json.Text("tmx_glossary_auth", u"bearer " + std::u16string(token));
    }
    if (std::u16string_view terms = FixedText(param.termLibs); !terms.empty()) {
        json.Text("tmx_glossary_libs", terms);
    }
    if (std::u16string_view memories = FixedText(param.memLibs); !memories.empty()) {
        json.Text("tmx_mem_libs", memories);
    }
    return json.Finish();
}

std::string BuildDetectRequest(std::u16string_view text) {
    CCompactJson json;
    json.Text("text", text);
    return json.Finish();
}

std::optional<std::u16string> ParseTranslateReply(std::string_view reply, int& error,
                                                  std::u16string* serviceMessage) {
    ServiceDocument document;
    if (int parseError = ParseServiceReply(reply, document); parseError != 0) {
        error = kResultTranslationNotJson + parseError;
        return std::nullopt;
    }
    if (const JsonValue* translation = FindMember(document, u"translation")) {
        return JoinTranslatedTexts(*translation);
    }
    if (const JsonValue* status = FindMember(document, u"status")) {
        const std::u16string_view text = status->IsString() ? StringOf(*status) : u"";
        if (text == u"UNAUTHORIZED") {
            error = kResultUnauthorized;
        } else if (text == u"FORBIDDEN") {
            error = kResultForbidden;
        } else if (const JsonValue* code = FindMember(document, u"code");
                   code != nullptr && code->IsInt() && code->GetInt() != kResultOk) {
            // A refusal of the service's own (no engine for the direction, say): its code and
            // its words reach the user instead of an empty translation.
            error = code->GetInt();
            const JsonValue* message = FindMember(document, u"message");
            if (serviceMessage != nullptr && message != nullptr && message->IsString()) {
                *serviceMessage = StringOf(*message);
            }
        }
    } else if (FindMember(document, u"message") != nullptr) {
        error = kResultKeyRefused;
    }
    return std::nullopt;
}

std::optional<std::u16string> ParseDetectReply(std::string_view reply) {
    ServiceDocument document;
    if (ParseServiceReply(reply, document) != 0) {
        return std::nullopt;
    }
    const JsonValue* predicted = FindMember(document, u"predicted");
    if (predicted == nullptr || !predicted->IsString()) {
        return std::nullopt;
    }
    return std::u16string(StringOf(*predicted));
}

}  // namespace quillora::engine
