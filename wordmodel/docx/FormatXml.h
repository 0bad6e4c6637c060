#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>

#include "wordmodel/core/Formats.h"

namespace quillora::wordmodel::docx {

// Maps the numbering instances of a file (w:numId) to the model's lists and back.
struct ListNumbering {
    std::map<std::int64_t, std::uint32_t> m_listOfNumId;
    std::map<std::uint32_t, std::int64_t> m_numIdOfList;
};

// Takes out of properties (a copy of a w:rPr) what the model holds and puts it into format;
// what stays is what the model does not understand.
void TakeRunProperties(pugi::xml_node properties, CharFormat* format);
// Writes what format holds into properties (a w:rPr), in schema order.
void PutRunProperties(const CharFormat& format, pugi::xml_node properties);

// The same for a paragraph mark's own character format, the w:rPr inside a w:pPr.
void TakeMarkProperties(pugi::xml_node properties, CharFormat* format);
void PutMarkProperties(const CharFormat& format, pugi::xml_node properties);

// The same for paragraph properties (a copy of a w:pPr).
void TakeParagraphProperties(pugi::xml_node properties, const ListNumbering& numbering,
                             ParagraphFormat* format);
void PutParagraphProperties(const ParagraphFormat& format, const ListNumbering& numbering,
                            pugi::xml_node properties);

}  // namespace quillora::wordmodel::docx
