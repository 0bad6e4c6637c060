#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace quillora::wordmodel::docx {

// The namespace a WordprocessingML main part binds to the "w" prefix.
inline constexpr const char* kMainNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// How our parts are parsed: declarations kept, a text that is only white space kept (a
// space-only run), white space between elements dropped, document type declarations seen so
// that they can be refused.
inline constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration |
                                          pugi::parse_ws_pcdata_single | pugi::parse_doctype;

// Parses a part; an empty result, or what is wrong with it. A part that declares a document
// type is refused: packages never need one, and it is how entity expansion attacks arrive.
std::string ParsePart(std::string_view partName, std::string_view bytes,
                      pugi::xml_document* document);
// The node serialized without indentation.
std::string Serialize(const pugi::xml_node& node);
// The whole document as a part's bytes (its own declaration, if it had one, is kept).
std::string SerializeDocument(const pugi::xml_document& document);

// An integer attribute in [low, high]; none when missing or not a number.
std::optional<std::int64_t> IntAttribute(const pugi::xml_node& node, const char* name,
                                         std::int64_t low, std::int64_t high);
// A WordprocessingML on/off property: present without w:val, or with a true value.
bool OnOffProperty(const pugi::xml_node& property);

// Adds a child named name where the element order of parent's schema puts it (order lists the
// names in schema order; names it does not list go last), or returns the one already there.
pugi::xml_node OrderedChild(pugi::xml_node parent, const char* name, const char* const* order);

// Sets attribute name of node, adding it when missing.
void SetAttribute(pugi::xml_node node, const char* name, std::string_view value);

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace quillora::wordmodel::docx
