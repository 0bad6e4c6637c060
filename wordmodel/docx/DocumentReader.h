#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "wordmodel/core/FieldList.h"
#include "wordmodel/core/Story.h"
#include "wordmodel/docx/FormatXml.h"

namespace quillora::wordmodel::docx {

// A paragraph of the file as the model got it: its element, and the bookmark marks that stood
// between block elements just before it (they belong to it: they go and stay with it).
struct SourceParagraph {
    pugi::xml_node m_node;
    std::vector<pugi::xml_node> m_leading;
};

// The ids the file gave its bookmarks, so that a writer keeps them and gives new ones others.
struct BookmarkIds {
    std::map<std::u16string, std::string> m_idOfName;
    std::int64_t m_nextId = 0;
};

// What reading a main document part gives besides the story.
struct ReadDocument {
    std::vector<SourceParagraph> m_paragraphs;  // one per story paragraph, in story order
    BookmarkIds m_bookmarkIds;
};

// Reads the body of a main document part into story (which must be new) and fields: one
// story paragraph per w:p, the last paragraph of a table cell ending with the end-of-cell mark.
// The text is what Word's Range.Text shows: field results (not codes), hyperlink and content
// control text, and the text of deleted revisions, which stays in the document until the
// revision is accepted. Pictures, equations, notes and comment marks are one character each. An
// empty result, or the problem.
std::string ReadMainDocument(const pugi::xml_document& document, const ListNumbering& numbering,
                             CStory& story, CFieldList& fields, ReadDocument* read);

}  // namespace quillora::wordmodel::docx
