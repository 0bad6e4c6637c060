#include <gtest/gtest.h>

#include <string>

#include "platform/json/Json.h"

namespace {

namespace json = quillora::json;

using Utf16Document = rapidjson::GenericDocument<rapidjson::UTF16<char16_t>>;

std::string Nested(std::size_t depth, char open, char close, std::string_view inner) {
    return std::string(depth, open) + std::string(inner) + std::string(depth, close);
}

TEST(JsonTest, NestingIsBoundedWithoutExhaustingTheStack) {
    const struct {
        std::string text;
        unsigned maxDepth;
        bool parses;
    } cases[] = {
        {Nested(json::kMaxDepth, '[', ']', ""), json::kMaxDepth, true},
        {Nested(json::kMaxDepth + 1, '[', ']', ""), json::kMaxDepth, false},
        {"{\"a\":{\"b\":{\"c\":1}}}", 3, true},
        {"{\"a\":{\"b\":{\"c\":[]}}}", 3, false},
        // A reply of 100,000 opening brackets once overflowed the stack of a recursive parser.
        {std::string(100000, '['), json::kMaxDepth, false},
        {Nested(100000, '[', ']', ""), 200000, true},
    };
    for (const auto& c : cases) {
        rapidjson::Document document;
        const rapidjson::ParseResult result = json::Parse(c.text, document, c.maxDepth);
        EXPECT_EQ(!result.IsError(), c.parses) << c.text.substr(0, 40) << " " << c.maxDepth;
        if (c.parses) {
            EXPECT_FALSE(document.IsNull());
        } else {
            EXPECT_TRUE(document.IsNull());
        }
    }
    rapidjson::Document document;
    const std::string tooDeep = Nested(json::kMaxDepth + 1, '[', ']', "");
    const rapidjson::ParseResult result = json::Parse(tooDeep, document);
    EXPECT_EQ(result.Code(), rapidjson::kParseErrorTermination);
    EXPECT_EQ(result.Offset(), json::kMaxDepth);  // the bracket one level too deep
}

TEST(JsonTest, LoneSurrogateEscapesBecomeReplacementCharacters) {
    const struct {
        const char* text;
        std::u16string value;
    } cases[] = {
        {R"(["a\uDC00z"])", u"a\uFFFDz"},
        {R"(["\uDFFF"])", u"\uFFFD"},
        {R"(["\uD83D\uDE00"])", u"\U0001F600"},
        {R"(["\u00e9"])", u"\u00e9"},
        // A high surrogate needs an escaped low one straight after it; the JSON library itself
        // refuses the text without one.
        {R"(["\uD800"])", u"\uFFFD"},
        {R"(["\uD800x"])", u"\uFFFDx"},
        {R"(["\udbff\u0041"])", u"\uFFFDA"},
        {R"(["\uD800\uD83D\uDE00"])", u"\uFFFD\U0001F600"},
        {R"(["\uD800\uD800"])", u"\uFFFD\uFFFD"},
        {R"({"\uD800":"\\uD800"})", u"\\uD800"},
        {R"(["\\\uD800\n"])", u"\\\uFFFD\n"},
    };
    // The one value of the array or object.
    auto valueOf = [](const Utf16Document& document) {
        const auto& value = document.IsArray() ? document[0] : document.MemberBegin()->value;
        return std::u16string(value.GetString(), value.GetStringLength());
    };
    for (const auto& c : cases) {
        Utf16Document fromUtf8;
        ASSERT_FALSE(json::Parse(std::string_view(c.text), fromUtf8).IsError()) << c.text;
        EXPECT_EQ(valueOf(fromUtf8), c.value) << c.text;

        const std::string text(c.text);
        Utf16Document fromUtf16;
        ASSERT_FALSE(json::Parse(std::u16string(text.begin(), text.end()), fromUtf16).IsError())
            << c.text;
        EXPECT_EQ(valueOf(fromUtf16), c.value) << c.text;

        Utf16Document anyEncoding;
        ASSERT_FALSE(json::ParseAnyEncoding(text, anyEncoding).IsError()) << c.text;
        EXPECT_EQ(valueOf(anyEncoding), c.value) << c.text;

        // Documents of UTF-8 strings get the replacement character's own UTF-8 bytes.
        rapidjson::Document utf8;
        ASSERT_FALSE(json::Parse(std::string_view(c.text), utf8).IsError()) << c.text;
        const auto& value = utf8.IsArray() ? utf8[0] : utf8.MemberBegin()->value;
        EXPECT_EQ(std::string(value.GetString(), value.GetStringLength()).find("\xED"),
                  std::string::npos)
            << c.text;
    }
}

TEST(JsonTest, AnyEncodingFindsTheEncodingAndReplacesSurrogateCodePoints) {
    std::string utf32 = "\xFF\xFE";
    utf32.append(2, '\0');
    for (char32_t c : U"[\"a\xDC00z\"]") {
        for (int shift = 0; shift < 32; shift += 8) {
            utf32.push_back(static_cast<char>((c >> shift) & 0xFF));
        }
    }
    utf32.resize(utf32.size() - 4);  // the literal's terminating zero
    const std::string utf16be("\0[\0\"\0a\0\"\0]", 10);
    const struct {
        std::string bytes;
        std::u16string value;
    } cases[] = {
        {utf32, u"a\uFFFDz"},
        {utf16be, u"a"},
        {"\xEF\xBB\xBF[\"\xC3\xA9\"]", u"\u00e9"},
    };
    for (const auto& c : cases) {
        Utf16Document document;
        ASSERT_FALSE(json::ParseAnyEncoding(c.bytes, document).IsError());
        EXPECT_EQ(std::u16string(document[0].GetString(), document[0].GetStringLength()), c.value);
    }
    Utf16Document document;
    EXPECT_TRUE(json::ParseAnyEncoding(Nested(100000, '[', ']', ""), document).IsError());
}

TEST(JsonTest, Utf16TextEndsAtItsLengthAndFailuresLeaveANullDocument) {
    const std::u16string text = u"[1][2]";
    Utf16Document document;
    ASSERT_FALSE(json::Parse(std::u16string_view(text).substr(0, 3), document).IsError());
    EXPECT_EQ(document[0].GetInt(), 1);

    // A broken escape after a high surrogate is still an error, reported where it starts.
    const char* const brokenEscape = R"(["\uD800\uDC0g"])";
    rapidjson::Document broken;
    EXPECT_EQ(json::Parse(std::string_view(brokenEscape), broken).Offset(), 8u);
    for (const char* bad :
         {"", "[", "[1,]", R"(["\uD80"])", brokenEscape, R"([\uD800])", "{} {}"}) {
        Utf16Document reused;
        reused.SetObject();
        EXPECT_TRUE(json::Parse(std::string_view(bad), reused).IsError()) << bad;
        EXPECT_TRUE(reused.IsNull()) << bad;
    }
}

}  // namespace
