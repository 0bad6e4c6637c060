#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wordmodel/core/Story.h"

namespace quillora::wordmodel {

// The fields of a story: each has a code (e.g. "SEQ Figure", "REF Intro") and a result that is
// ordinary text of the story. Codes the model cannot compute keep their last result.
class CFieldList {
public:
    explicit CFieldList(CStory& story) : m_story(story) {}
    ~CFieldList();
    CFieldList(const CFieldList&) = delete;
    CFieldList& operator=(const CFieldList&) = delete;

    // Makes [start, end) the result of a field with code.
    void Add(std::u16string code, Span result);
    std::int32_t Count() const { return static_cast<std::int32_t>(m_fields.size()); }
    Span Result(std::int32_t index) const;
    const std::u16string& Code(std::int32_t index) const {
        return m_fields[static_cast<std::size_t>(index)].m_code;
    }
    // Recomputes every result in story order; 0, or the number (from 1) of the first field in
    // error (a REF to a missing bookmark).
    std::int32_t Update();

private:
    struct Field {
        std::u16string m_code;
        CMarkerBuffer::Marker* m_start;
        CMarkerBuffer::Marker* m_end;
    };

    CStory& m_story;
    std::vector<Field> m_fields;
};

}  // namespace quillora::wordmodel
