#pragma once

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// The writing half of the reader's stream concept, which only in-place parsing calls; nothing
// parses our streams in place.
template <typename Character>
struct CReadOnlyStream {
    using Ch = Character;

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
};

// Passes a JSON text through unchanged except for one spelling: the escape of a high surrogate
// ("\uD800") that no escaped low surrogate follows reads as "\uFFFD". The JSON library refuses
// such an escape before any encoding sees it, and a text a user or a service broke in that way
// should lose one character, not everything. The replacement has the escape's own length, so
// error offsets stay those of the original text.
template <typename InputStream>
class CLoneHighSurrogateEscapes : public CReadOnlyStream<typename InputStream::Ch> {
public:
    using Ch = typename InputStream::Ch;

    explicit CLoneHighSurrogateEscapes(InputStream& input) : m_input(input) {}

    Ch Peek() {
        Fill(1);
        return m_units[m_head].unit;
    }
    Ch Take() {
        Fill(1);
        const Ch unit = m_units[m_head].unit;
        m_head = (m_head + 1) % kCapacity;
        --m_count;
        if (m_afterBackslash) {
            m_afterBackslash = false;  // the escaped character, a backslash included
        } else if (unit == Ch('\\')) {
            m_afterBackslash = true;
            ReplaceLoneHighSurrogate();
        }
        return unit;
    }
    std::size_t Tell() const { return m_count > 0 ? m_units[m_head].tell : m_input.Tell(); }
    // The encoding of a stream that detects it (AutoUTF decodes through this).
    auto GetType() const requires requires(const InputStream& input) { input.GetType(); }
    { return m_input.GetType(); }

private:
    // "u", four hex digits, then "\\u" and four more: what follows the backslash being taken.
    static constexpr std::size_t kLookahead = 11;
    static constexpr std::size_t kCapacity = kLookahead + 1;

    struct Unit {
        Ch unit;
        std::size_t tell;  // the stream's position before the unit
    };

    void Fill(std::size_t count) {
        while (m_count < count) {
            const std::size_t tell = m_input.Tell();
            m_units[(m_head + m_count) % kCapacity] = {m_input.Take(), tell};
            ++m_count;
        }
    }
    Ch& At(std::size_t index) { return m_units[(m_head + index) % kCapacity].unit; }

    // The value of the four hex digits from index on, or nothing when one is no hex digit.
    std::optional<unsigned> Hex4(std::size_t index) {
        unsigned value = 0;
        for (std::size_t i = index; i < index + 4; ++i) {
            const auto unit = static_cast<unsigned>(At(i));
            unsigned digit = 0;
            if (unit >= '0' && unit <= '9') {
                digit = unit - '0';
            } else if ((unit | 0x20) >= 'a' && (unit | 0x20) <= 'f') {
                digit = (unit | 0x20) - 'a' + 10;
            } else {
                return std::nullopt;
            }
            value = value << 4 | digit;
        }
        return value;
    }

    // Called with the units after a backslash still unread.
    void ReplaceLoneHighSurrogate() {
        Fill(kLookahead);
        if (At(0) != Ch('u')) {
            return;
        }
        const std::optional<unsigned> high = Hex4(1);
        if (!high || *high < 0xD800 || *high > 0xDBFF) {
            return;
        }
        if (At(5) == Ch('\\') && At(6) == Ch('u')) {
            const std::optional<unsigned> low = Hex4(7);
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                return;
            }
        }
        At(1) = Ch('F');
        At(2) = Ch('F');
        At(3) = Ch('F');
        At(4) = Ch('D');
    }

    InputStream& m_input;
    std::array<Unit, kCapacity> m_units{};
    std::size_t m_head = 0;
    std::size_t m_count = 0;
    bool m_afterBackslash = false;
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
// deeper than maxDepth (kParseErrorTermination at the offending bracket); with lone surrogates,
// escaped or not, decoded as U+FFFD. On failure the document is null. SourceEncoding is the input
// stream's.
template <typename SourceEncoding, typename Document, typename InputStream>
rapidjson::ParseResult ParseStream(InputStream& input, Document& document,
                                   unsigned maxDepth = kMaxDepth) {
    using Target = WithoutLoneSurrogates<typename Document::EncodingType>;
    rapidjson::GenericReader<SourceEncoding, Target> reader;
    rapidjson::ParseResult result;
    CLoneHighSurrogateEscapes<InputStream> filtered(input);
    auto generate = [&](Document& target) {
        CDepthBoundHandler<Document> handler(target, maxDepth);
        result = reader.template Parse<rapidjson::kParseIterativeFlag>(filtered, handler);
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
class CUtf16ViewStream : public CReadOnlyStream<char16_t> {
public:
    explicit CUtf16ViewStream(std::u16string_view text) : m_text(text) {}

    Ch Peek() const { return m_position < m_text.size() ? m_text[m_position] : u'\0'; }
    Ch Take() { return m_position < m_text.size() ? m_text[m_position++] : u'\0'; }
    std::size_t Tell() const { return m_position; }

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
