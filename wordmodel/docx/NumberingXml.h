#pragma once

#include <pugixml.hpp>

#include "wordmodel/core/Lists.h"
#include "wordmodel/docx/FormatXml.h"

namespace quillora::wordmodel::docx {

// Adds a list to lists for every numbering instance (w:num) of a numbering part, with the
// levels of its abstract definition and its start overrides, and records which is which.
ListNumbering ReadNumbering(const pugi::xml_document& numbering, CListTable& lists);

}  // namespace quillora::wordmodel::docx
