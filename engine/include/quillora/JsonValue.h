#pragma once

#include <rapidjson/encodings.h>
#include <rapidjson/fwd.h>

namespace quillora::engine {

// The engine parses JSON into documents of UTF-16 strings, the text form used everywhere inside
// the system. A lone surrogate that a file or reply spells as an escape ("\uDC00"), or as a code
// point of UTF-32 input, becomes U+FFFD instead of tripping the JSON library's assertion.
struct JsonEncoding : rapidjson::UTF16<char16_t> {
    template <typename OutputStream>
    static void Encode(OutputStream& os, unsigned codepoint) {
        UTF16::Encode(os, WithoutLoneSurrogate(codepoint));
    }
    template <typename OutputStream>
    static void EncodeUnsafe(OutputStream& os, unsigned codepoint) {
        UTF16::EncodeUnsafe(os, WithoutLoneSurrogate(codepoint));
    }

private:
    static constexpr unsigned WithoutLoneSurrogate(unsigned codepoint) {
        return codepoint >= 0xD800 && codepoint <= 0xDFFF ? 0xFFFD : codepoint;
    }
};

using JsonValue =
    rapidjson::GenericValue<JsonEncoding, rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>>;

}  // namespace quillora::engine
