/*
 * Turns list counters into number text and keeps a document's list definitions, numbered from 1.
 * ListString recounts a story's list paragraphs from the start on every call. Each earlier entry
 * of the target's list advances its level's counter and resets the deeper ones. The target level's
 * "%N" format is then filled in by FormatListNumber, which writes letters, Roman numerals or
 * digits according to each level's style.
 */
#include "wordmodel/core/Lists.h"

#include "platform/word/WordTypes.h"

namespace quillora::wordmodel {
namespace {

// Letters repeat rather than carry. (value - 1) % 26 picks the letter and (value - 1) / 26 + 1 the
// count, so 28 gives "BB". Zero and negative values give an empty string.
std::u16string Letters(std::int32_t value, char16_t first) {
    // Word repeats the letter after Z: 27 is "AA", 53 is "AAA".
    if (value < 1) {
        return u"";
    }
    const auto letter = static_cast<char16_t>(first + (value - 1) % 26);
    return std::u16string(static_cast<std::size_t>((value - 1) / 26 + 1), letter);
}

// Greedy from the largest numeral down, with the subtractive pairs in the table, so 1994 reads
// "mcmxciv". Values below 1 give an empty string.
std::u16string Roman(std::int32_t value, bool upper) {
    static constexpr struct {
        std::int32_t m_value;
        const char16_t* m_text;
    } kNumerals[] = {{1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"}, {100, u"c"},
                     {90, u"xc"},  {50, u"l"},   {40, u"xl"}, {10, u"x"},   {9, u"ix"},
                     {5, u"v"},    {4, u"iv"},   {1, u"i"}};
    std::u16string text;
    for (const auto& numeral : kNumerals) {
        while (value >= numeral.m_value) {
            text += numeral.m_text;
            value -= numeral.m_value;
        }
    }
    // The table holds only lowercase ASCII letters, so shifting each by 'A' - 'a' is enough for
    // uppercase.
    if (upper) {
        for (char16_t& c : text) {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    return text;
}

}  // namespace

std::u16string FormatListNumber(std::int32_t value, NumberStyle style) {
    switch (style) {
        case NumberStyle::Arabic: {
            // The digits are ASCII, so widening them one by one is exact; a negative value keeps
            // its minus sign.
            const std::string digits = std::to_string(value);
            return std::u16string(digits.begin(), digits.end());
        }
        case NumberStyle::UpperLetter:
            return Letters(value, u'A');
        case NumberStyle::LowerLetter:
            return Letters(value, u'a');
        case NumberStyle::UpperRoman:
            return Roman(value, true);
        case NumberStyle::LowerRoman:
            return Roman(value, false);
        // Bullets have no counter: their text is the level's m_numberFormat itself.
        case NumberStyle::Bullet:
        case NumberStyle::PictureBullet:
            return u"";
    }
    return u"";
}

// The returned id is the list's place counted from 1, so the first list is 1 and 0 stays free for
// "no list". Equal definitions are not merged.
std::uint32_t CListTable::Add(const ListDefinition& definition) {
    m_lists.push_back(definition);
    return static_cast<std::uint32_t>(m_lists.size());
}

const ListDefinition* CListTable::Find(std::uint32_t listId) const {
    if (listId == 0 || listId > m_lists.size()) {
        return nullptr;
    }
    return &m_lists[listId - 1];
}

const ListLevel* CListTable::Level(std::uint32_t listId, std::int32_t level) const {
    const ListDefinition* list = Find(listId);
    if (list == nullptr || level < 0 ||
        level >= static_cast<std::int32_t>(ListDefinition::kLevels)) {
        return nullptr;
    }
    return &list->m_levels[static_cast<std::size_t>(level)];
}

std::int32_t CListTable::ListType(std::uint32_t listId, std::int32_t level) const {
    const ListLevel* listLevel = Level(listId, level);
    if (listLevel == nullptr) {
        return word::wdListNoNumbering;
    }
    switch (listLevel->m_style) {
        case NumberStyle::Bullet:
            return word::wdListBullet;
        case NumberStyle::PictureBullet:
            return word::wdListPictureBullet;
        // Level found the level, so Find finds the list here as well.
        default:
            return Find(listId)->m_outline ? word::wdListOutlineNumbering
                                           : word::wdListSimpleNumbering;
    }
}

std::u16string CListTable::ListString(const std::vector<ListEntry>& entries) const {
    if (entries.empty()) {
        return u"";
    }
    const ListEntry& target = entries.back();
    const ListDefinition* list = Find(target.m_listId);
    const ListLevel* targetLevel = Level(target.m_listId, target.m_level);
    if (targetLevel == nullptr) {
        return u"";
    }
    // Counters per level: an item restarts every deeper level, as Word's numbering does.
    std::array<std::int32_t, ListDefinition::kLevels> counters{};
    std::array<bool, ListDefinition::kLevels> started{};
    for (const ListEntry& entry : entries) {
        if (entry.m_listId != target.m_listId || entry.m_level < 0 ||
            entry.m_level >= static_cast<std::int32_t>(ListDefinition::kLevels)) {
            continue;
        }
        const auto level = static_cast<std::size_t>(entry.m_level);
        // The first entry at a level takes the level's m_startAt and each later one adds 1. Deeper
        // levels are marked unstarted, so their next entry starts over. Example: levels 0, 1, 1,
        // 0, 1, all starting at 1, leave counters 2 and 1, so "%1.%2." reads "2.1.".
        counters[level] = started[level] ? counters[level] + 1 : list->m_levels[level].m_startAt;
        started[level] = true;
        for (std::size_t deeper = level + 1; deeper < ListDefinition::kLevels; ++deeper) {
            started[deeper] = false;
        }
    }
    std::u16string text;
    const std::u16string& format = targetLevel->m_numberFormat;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] >= u'1' &&
            format[i + 1] <= u'9') {
            // "%1" to "%9" name levels 0 to 8, and a level not yet reached in this list shows its
            // start value. A "%" without such a digit is copied as it is.
            const auto referenced = static_cast<std::size_t>(format[i + 1] - u'1');
            const std::int32_t value =
                started[referenced] ? counters[referenced] : list->m_levels[referenced].m_startAt;
            text += FormatListNumber(value, list->m_levels[referenced].m_style);
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

}  // namespace quillora::wordmodel
