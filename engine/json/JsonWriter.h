#pragma once

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <string_view>

namespace quillora::engine {

// Builds the text of an engine file: UTF-8 without byte-order mark, four spaces of indentation
// per level, a space after each colon, one member per line.
class CJsonWriter {
public:
    CJsonWriter();

    void StartObject() { m_writer.StartObject(); }
    void EndObject() { m_writer.EndObject(); }
    void StartArray() { m_writer.StartArray(); }
    void EndArray() { m_writer.EndArray(); }
    // A member name; the value follows.
    void Key(std::u16string_view name);
    // A string value; unpaired surrogates are written as U+FFFD so the file stays valid UTF-8.
    void String(std::u16string_view value);
    void Int(int value) { m_writer.Int(value); }
    void Double(double value) { m_writer.Double(value); }
    // A member with a string value.
    void Member(std::u16string_view name, std::u16string_view value);
    // A member with an integer value.
    void Member(std::u16string_view name, int value);

    // The text written so far.
    std::string_view GetText() const { return {m_buffer.GetString(), m_buffer.GetSize()}; }

private:
    rapidjson::StringBuffer m_buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> m_writer;
};

}  // namespace quillora::engine
