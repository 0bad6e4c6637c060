#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quillora::wordmodel {

// How a list level writes its counter.
enum class NumberStyle {
    Arabic,
    UpperLetter,
    LowerLetter,
    UpperRoman,
    LowerRoman,
    Bullet,
    PictureBullet
};

// One level of a list: "%1." style number text (for bullets the bullet itself), first value, and
// what separates the number from the paragraph text when it is turned into text.
struct ListLevel {
    NumberStyle m_style = NumberStyle::Arabic;
    std::u16string m_numberFormat = u"%1.";
    std::int32_t m_startAt = 1;
    std::u16string m_fontName;
    std::u16string m_trailing = u"\t";
};

// A list: nine levels; an outline list numbers its levels as one hierarchy.
struct ListDefinition {
    static constexpr std::size_t kLevels = 9;
    std::array<ListLevel, kLevels> m_levels;
    bool m_outline = false;
};

// The list paragraphs of a story up to the one asked about: their list and level, in order.
struct ListEntry {
    std::uint32_t m_listId;
    std::int32_t m_level;
};

// The lists of a document, numbered from 1 (0 is "no list").
class CListTable {
public:
    std::uint32_t Add(const ListDefinition& definition);
    const ListDefinition* Find(std::uint32_t listId) const;
    // Level level of list listId; null when either does not exist.
    const ListLevel* Level(std::uint32_t listId, std::int32_t level) const;
    // A WdListType value for a paragraph in list listId at level.
    std::int32_t ListType(std::uint32_t listId, std::int32_t level) const;
    // The number text of the last entry, counting every earlier entry of the same list.
    std::u16string ListString(const std::vector<ListEntry>& entries) const;

private:
    std::vector<ListDefinition> m_lists;
};

// value written in style (1 -> "1", "A", "a", "I", "i").
std::u16string FormatListNumber(std::int32_t value, NumberStyle style);

}  // namespace quillora::wordmodel
