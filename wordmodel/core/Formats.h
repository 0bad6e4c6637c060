#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/word/WordTypes.h"

namespace quillora::wordmodel {

// Character formatting of one character. m_opaque keeps, untouched, the run properties a file
// reader found that the model does not understand, so that a writer can put them back.
struct CharFormat {
    std::u16string m_fontName;
    word::WdColor m_shading = word::wdColorAutomatic;
    bool m_hidden = false;
    std::string m_opaque;

    friend auto operator<=>(const CharFormat&, const CharFormat&) = default;
};

// Formatting of one paragraph, held by its paragraph mark as Word holds it.
struct ParagraphFormat {
    std::int32_t m_alignment = word::wdAlignParagraphLeft;
    std::int32_t m_lineSpacingRule = word::wdLineSpaceSingle;
    float m_lineSpacing = 12.0f;
    std::int32_t m_readingOrder = word::wdReadingOrderLtr;
    std::uint32_t m_listId = 0;  // 0: not in a list
    std::int32_t m_listLevel = 0;
    bool m_inTable = false;
    std::string m_opaque;

    friend auto operator<=>(const ParagraphFormat&, const ParagraphFormat&) = default;
};

// Every distinct format is stored once; characters and marks hold its number.
template <typename Format>
class CFormatTable {
public:
    CFormatTable() { Intern(Format{}); }

    std::uint32_t Intern(const Format& format) {
        const auto found = m_index.find(format);
        if (found != m_index.end()) {
            return found->second;
        }
        const auto id = static_cast<std::uint32_t>(m_formats.size());
        m_formats.push_back(format);
        m_index.emplace(format, id);
        return id;
    }
    const Format& Get(std::uint32_t id) const { return m_formats[id]; }

private:
    std::vector<Format> m_formats;
    std::map<Format, std::uint32_t> m_index;
};

}  // namespace quillora::wordmodel
