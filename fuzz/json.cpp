// Every JSON text from outside goes through platform/json: UTF-8 into UTF-8 and UTF-16 strings,
// and bytes of any Unicode encoding (the engine's files).
#include "platform/json/Json.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rapidjson::Document utf8;
    quillora::json::Parse(bytes, utf8);
    rapidjson::GenericDocument<rapidjson::UTF16<char16_t>> utf16;
    quillora::json::Parse(bytes, utf16);
    quillora::json::ParseAnyEncoding(bytes, utf16);
    return 0;
}
