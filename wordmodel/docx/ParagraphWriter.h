#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "wordmodel/core/FieldList.h"
#include "wordmodel/core/Story.h"
#include "wordmodel/docx/DocumentReader.h"
#include "wordmodel/docx/FormatXml.h"

namespace quillora::wordmodel::docx {

// Turns the paragraphs of a story, as they are now, into w:p elements, and says of each in a
// short text (its signature) everything that goes into its element: two paragraphs with the
// same signature are written the same, so a paragraph whose signature did not change since it
// was read can keep the element the file gave it.
class CParagraphWriter {
public:
    CParagraphWriter(CStory& story, const CFieldList& fields, BookmarkIds& bookmarkIds,
                     const ListNumbering& numbering);
    ~CParagraphWriter();
    CParagraphWriter(const CParagraphWriter&) = delete;
    CParagraphWriter& operator=(const CParagraphWriter&) = delete;

    // The story's paragraphs, in order.
    const std::vector<Span>& Paragraphs() const { return m_paragraphs; }
    std::string Signature(std::size_t index) const;
    // Fills paragraph, an empty w:p, with the paragraph at index.
    void Write(std::size_t index, pugi::xml_node paragraph);

private:
    struct Boundary;
    struct RunTemplate;
    class CRunEmitter;

    void CollectBoundaries(const CFieldList& fields, BookmarkIds& bookmarkIds);
    const RunTemplate& TemplateOf(std::int32_t position);
    pugi::xml_node ParagraphPropertiesOf(std::int32_t mark);

    CStory& m_story;
    const ListNumbering& m_numbering;
    std::u16string_view m_text;
    std::vector<Span> m_paragraphs;
    std::vector<Boundary> m_boundaries;        // by position, ends before beginnings
    std::vector<std::size_t> m_firstBoundary;  // per paragraph, and one past the last
    pugi::xml_document m_cache;                // the templates below live here
    std::map<std::uint32_t, RunTemplate> m_runTemplates;
    std::map<std::uint32_t, pugi::xml_node> m_paragraphProperties;
};

}  // namespace quillora::wordmodel::docx
