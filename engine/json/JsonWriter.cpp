#include "engine/json/JsonWriter.h"

#include <string>

#include "platform/text/Convert.h"

namespace quillora::engine {

CJsonWriter::CJsonWriter() : m_writer(m_buffer) {
    m_writer.SetIndent(' ', 4);
}

void CJsonWriter::Key(std::u16string_view name) {
    const std::string utf8 = text::Utf16ToUtf8(name);
    m_writer.Key(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()), true);
}

void CJsonWriter::String(std::u16string_view value) {
    const std::string utf8 = text::Utf16ToUtf8(value);
    m_writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()), true);
}

void CJsonWriter::Member(std::u16string_view name, std::u16string_view value) {
    Key(name);
    String(value);
}

void CJsonWriter::Member(std::u16string_view name, int value) {
    Key(name);
    Int(value);
}

}  // namespace quillora::engine
