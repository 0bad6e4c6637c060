#include "wordmodel/docx/XmlText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/text/Convert.h"

namespace quillora::wordmodel::docx {
namespace {

struct StringWriter : pugi::xml_writer {
    std::string m_text;
    void write(const void* data, std::size_t size) override {
        m_text.append(static_cast<const char*>(data), size);
    }
};

int Rank(const char* name, const char* const* order) {
    int rank = 0;
    for (const char* const* entry = order; *entry != nullptr; ++entry, ++rank) {
        if (std::strcmp(*entry, name) == 0) {
            return rank;
        }
    }
    return rank;
}

}  // namespace

std::string ParsePart(std::string_view partName, std::string_view bytes,
                      pugi::xml_document* document) {
    const pugi::xml_parse_result result =
        document->load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
    if (!result) {
        return std::string(partName) + " is not well-formed XML (" + result.description() +
               " at byte " + std::to_string(result.offset) + ")";
    }
    for (const pugi::xml_node& node : document->children()) {
        if (node.type() == pugi::node_doctype) {
            return std::string(partName) +
                   " declares a document type, which a package part "
                   "must not";
        }
    }
    return {};
}

std::string Serialize(const pugi::xml_node& node) {
    StringWriter writer;
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.m_text);
}

std::string SerializeDocument(const pugi::xml_document& document) {
    StringWriter writer;
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.m_text);
}

std::optional<std::int64_t> IntAttribute(const pugi::xml_node& node, const char* name,
                                         std::int64_t low, std::int64_t high) {
    const char* text = node.attribute(name).value();
    const char* end = text + std::strlen(text);
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || text == end) {
        return std::nullopt;
    }
    return std::clamp(value, low, high);
}

bool OnOffProperty(const pugi::xml_node& property) {
    if (!property) {
        return false;
    }
    const pugi::xml_attribute value = property.attribute("w:val");
    if (!value) {
        return true;
    }
    const std::string_view text = value.value();
    return text == "1" || text == "true" || text == "on";
}

pugi::xml_node OrderedChild(pugi::xml_node parent, const char* name, const char* const* order) {
    if (pugi::xml_node existing = parent.child(name)) {
        return existing;
    }
    const int rank = Rank(name, order);
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && Rank(child.name(), order) > rank) {
            return parent.insert_child_before(name, child);
        }
    }
    return parent.append_child(name);
}

void SetAttribute(pugi::xml_node node, const char* name, std::string_view value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        attribute = node.append_attribute(name);
    }
    attribute.set_value(std::string(value).c_str());
}

std::u16string ToUtf16(std::string_view utf8) {
    return text::Utf8ToUtf16(utf8);
}

std::string ToUtf8(std::u16string_view utf16) {
    return text::Utf16ToUtf8(utf16);
}

}  // namespace quillora::wordmodel::docx
