/*
 * Builds one compact JSON object in memory and returns it as a string. The constructor opens the
 * object, and each Add call appends one key and value in call order, chained through the returned
 * reference. Text closes the object on its first call and returns the whole buffer, so later calls
 * give the same text.
 */
#include "tools/quillora-word/JsonLine.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/text/Convert.h"

namespace quillora::wordcli {

// Keeps the rapidjson buffer and writer out of the header; the writer is bound to this buffer at
// construction.
struct CJsonLine::Writer {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
};

// Opening the object here puts every later key inside it.
CJsonLine::CJsonLine() : m_writer(std::make_unique<Writer>()) {
    m_writer->writer.StartObject();
}

CJsonLine::~CJsonLine() = default;

CJsonLine& CJsonLine::AddText(std::string_view name, std::u16string_view text) {
    const std::string utf8 = text::Utf16ToUtf8(text);
    // Passing the length lets a name that is a slice of a longer string be written correctly,
    // since string_view data need not end in a NUL.
    m_writer->writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    m_writer->writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
    return *this;
}

CJsonLine& CJsonLine::AddNumber(std::string_view name, std::int64_t number) {
    m_writer->writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    m_writer->writer.Int64(number);
    return *this;
}

CJsonLine& CJsonLine::AddFlag(std::string_view name, bool flag) {
    m_writer->writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    m_writer->writer.Bool(flag);
    return *this;
}

std::string CJsonLine::Text() {
    // IsComplete turns true once the root object is closed, so a second call does not close it
    // again.
    if (!m_writer->writer.IsComplete()) {
        m_writer->writer.EndObject();
    }
    return std::string(m_writer->buffer.GetString(), m_writer->buffer.GetSize());
}

}  // namespace quillora::wordcli
