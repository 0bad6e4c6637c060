#include "service/Utf8.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>

namespace quillora::service {

bool IsValidUtf8(std::string_view bytes) {
    rapidjson::MemoryStream stream(bytes.data(), bytes.size());
    rapidjson::GenericStringBuffer<rapidjson::UTF8<>> sink;
    while (stream.Tell() < bytes.size()) {
        if (!rapidjson::UTF8<>::Validate(stream, sink)) {
            return false;
        }
    }
    return true;
}

std::u32string DecodeUtf8(std::string_view valid) {
    rapidjson::MemoryStream stream(valid.data(), valid.size());
    std::u32string text;
    while (stream.Tell() < valid.size()) {
        unsigned codePoint = 0;
        if (!rapidjson::UTF8<>::Decode(stream, &codePoint)) {
            codePoint = 0xFFFD;
        }
        text.push_back(static_cast<char32_t>(codePoint));
    }
    return text;
}

std::string EncodeUtf8(std::u32string_view text) {
    rapidjson::GenericStringBuffer<rapidjson::UTF8<>> sink;
    for (char32_t c : text) {
        rapidjson::UTF8<>::Encode(sink, static_cast<unsigned>(c));
    }
    return std::string(sink.GetString(), sink.GetSize());
}

}  // namespace quillora::service
