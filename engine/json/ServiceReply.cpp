#include "engine/json/ServiceReply.h"

#include "platform/text/Convert.h"

namespace quillora::engine {

int ParseServiceReply(std::string_view bytes, ServiceDocument& document) {
    const std::u16string text = quillora::text::Utf8ToUtf16(bytes);
    rapidjson::GenericStringStream<JsonEncoding> stream(text.c_str());
    document.ParseStream(stream);
    return static_cast<int>(document.GetParseError());
}

}  // namespace quillora::engine
