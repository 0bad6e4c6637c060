#include "engine/json/ServiceReply.h"

#include "platform/json/Json.h"
#include "platform/text/Convert.h"

namespace quillora::engine {

int ParseServiceReply(std::string_view bytes, ServiceDocument& document) {
    return static_cast<int>(json::Parse(text::Utf8ToUtf16(bytes), document).Code());
}

}  // namespace quillora::engine
