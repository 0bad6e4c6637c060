#pragma once

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillora::json {

// Deeper than any file or reply of ours nests; code that walks a document recursively stays
// far from the end of the stack.
inline constexpr unsigned kMaxDepth = 256;

// Wraps the encoding strings are decoded into: a lone surrogate that the text spells as an
// escape ("\uDC00"), or as a code point of UTF-32 input, becomes U+FFFD instead of tripping the
// JSON library's assertion or reaching a writer that cannot encode it.
template <typename Encoding>
struct WithoutLoneSurrogates : Encoding {
    template <typename OutputStream>
    static void Encode(OutputStream& os, unsigned codepoint) {
        Encoding::Encode(os, Replaced(codepoint));
    }
    template <typename OutputStream>
    static void EncodeUnsafe(OutputStream& os, unsigned codepoint) {
        Encoding::EncodeUnsafe(os, Replaced(codepoint));
    }

private:
    static constexpr unsigned Replaced(unsigned codepoint) {
        return codepoint >= 0xD800 && codepoint <= 0xDFFF ? 0xFFFD : codepoint;
    }
};

// Builds a document from the reader's events and stops the parse at the first container that
// would nest deeper than the bound.
template <typename Document>
class CDepthBoundHandler {
public:
    using Ch = typename Document::Ch;

    CDepthBoundHandler(Document& document, unsigned maxDepth)
        : m_document(document), m_maxDepth(maxDepth) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool b) { return m_document.Bool(b); }
    bool Int(int i) { return m_document.Int(i); }
    bool Uint(unsigned u) { return m_document.Uint(u); }
    bool Int64(std::int64_t i) { return m_document.Int64(i); }
    bool Uint64(std::uint64_t u) { return m_document.Uint64(u); }
    bool Double(double d) { return m_document.Double(d); }
    bool RawNumber(const Ch* text, rapidjson::SizeType length, bool copy) {
        return m_document.RawNumber(text, length, copy);
    }
    bool String(const Ch* text, rapidjson::SizeType length, bool copy) {
        return m_document.String(text, length, copy);
    }
    bool Key(const Ch* text, rapidjson::SizeType length, bool copy) {
        return m_document.Key(text, length, copy);
    }
    bool StartObject() { return Enter() && m_document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --m_depth;
        return m_document.EndObject(members);
    }
    bool StartArray() { return Enter() && m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --m_depth;
        return m_document.EndArray(elements);
    }

private:
    bool Enter() { return ++m_depth <= m_maxDepth; }

    Document& m_document;
    unsigned m_maxDepth;
    unsigned m_depth = 0;
};

// Parses JSON from outside (a file anyone may have edited, a service's reply) into the
// document: iteratively, so nesting never exhausts the stack; refusing containers nested
// deeper than maxDepth (kParseErrorTermination at the offending bracket); with lone surrogates
// decoded as U+FFFD. On failure the document is null. SourceEncoding is the input stream's.
template <typename SourceEncoding, typename Document, typename InputStream>
rapidjson::ParseResult ParseStream(InputStream& input, Document& document,
                                   unsigned maxDepth = kMaxDepth) {
    using Target = WithoutLoneSurrogates<typename Document::EncodingType>;
    rapidjson::GenericReader<SourceEncoding, Target> reader;
    rapidjson::ParseResult result;
    auto generate = [&](Document& target) {
        CDepthBoundHandler<Document> handler(target, maxDepth);
        result = reader.template Parse<rapidjson::kParseIterativeFlag>(input, handler);
        return !result.IsError();
    };
    document.SetNull();
    document.Populate(generate);
    return result;
}

// UTF-8 text.
template <typename Document>
rapidjson::ParseResult Parse(std::string_view utf8, Document& document,
                             unsigned maxDepth = kMaxDepth) {
    rapidjson::MemoryStream input(utf8.data(), utf8.size());
    return ParseStream<rapidjson::UTF8<>>(input, document, maxDepth);
}

// Reads UTF-16 text that need not end with a zero.
class CUtf16ViewStream {
public:
    using Ch = char16_t;

    explicit CUtf16ViewStream(std::u16string_view text) : m_text(text) {}

    Ch Peek() const { return m_position < m_text.size() ? m_text[m_position] : u'\0'; }
    Ch Take() { return m_position < m_text.size() ? m_text[m_position++] : u'\0'; }
    std::size_t Tell() const { return m_position; }
    // The reader's stream concept asks for these; only in-place parsing calls them, and
    // nothing parses this stream in place.
    Ch* PutBegin() {
        RAPIDJSON_ASSERT(false);
        return nullptr;
    }
    void Put(Ch) { RAPIDJSON_ASSERT(false); }
    void Flush() { RAPIDJSON_ASSERT(false); }
    std::size_t PutEnd(Ch*) {
        RAPIDJSON_ASSERT(false);
        return 0;
    }

private:
    std::u16string_view m_text;
    std::size_t m_position = 0;
};

// UTF-16 text.
template <typename Document>
rapidjson::ParseResult Parse(std::u16string_view utf16, Document& document,
                             unsigned maxDepth = kMaxDepth) {
    CUtf16ViewStream input(utf16);
    return ParseStream<rapidjson::UTF16<char16_t>>(input, document, maxDepth);
}

// Bytes whose encoding comes from a byte-order mark or, without one, from the zero bytes among
// the first four (UTF-8, UTF-16 or UTF-32, either byte order; UTF-8 by default).
template <typename Document>
rapidjson::ParseResult ParseAnyEncoding(std::string_view bytes, Document& document,
                                        unsigned maxDepth = kMaxDepth) {
    rapidjson::MemoryStream memory(bytes.data(), bytes.size());
    rapidjson::AutoUTFInputStream<unsigned, rapidjson::MemoryStream> input(memory);
    return ParseStream<rapidjson::AutoUTF<unsigned>>(input, document, maxDepth);
}

}  // namespace quillora::json
