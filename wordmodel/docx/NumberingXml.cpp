/*
 * Turns a numbering part into model lists. ReadNumbering indexes every w:abstractNum by its id
 * text, then for each w:num with a new, non-zero numId and a known abstract it builds a
 * ListDefinition with ReadDefinition, applies the instance's start overrides, adds it to lists and
 * records the pair in both maps of ListNumbering. Two instances sharing one abstract definition
 * become two separate lists.
 */
#include "wordmodel/docx/NumberingXml.h"

#include <map>
#include <string_view>

#include "wordmodel/docx/XmlText.h"

namespace quillora::wordmodel::docx {
namespace {

constexpr std::int64_t kMaxStart = 32767;

NumberStyle StyleOf(std::string_view format) {
    if (format == "upperLetter") {
        return NumberStyle::UpperLetter;
    }
    if (format == "lowerLetter") {
        return NumberStyle::LowerLetter;
    }
    if (format == "upperRoman") {
        return NumberStyle::UpperRoman;
    }
    if (format == "lowerRoman") {
        return NumberStyle::LowerRoman;
    }
    if (format == "bullet") {
        return NumberStyle::Bullet;
    }
    // Any format not named above, decimal and unknown values included, counts as Arabic.
    return NumberStyle::Arabic;
}

std::u16string TrailingOf(std::string_view suffix) {
    if (suffix == "space") {
        return u" ";
    }
    if (suffix == "nothing") {
        return u"";
    }
    // A missing or unknown w:suff gives a tab.
    return u"\t";
}

ListDefinition ReadDefinition(const pugi::xml_node& abstract) {
    ListDefinition definition;
    for (const pugi::xml_node& level : abstract.children("w:lvl")) {
        const auto index = IntAttribute(level, "w:ilvl", -1, ListDefinition::kLevels);
        // Levels without a readable w:ilvl or outside 0 to kLevels − 1 are skipped; a later w:lvl
        // with the same index overwrites an earlier one.
        if (!index || *index < 0 || *index >= static_cast<std::int64_t>(ListDefinition::kLevels)) {
            continue;
        }
        ListLevel& target = definition.m_levels[static_cast<std::size_t>(*index)];
        target.m_style = StyleOf(level.child("w:numFmt").attribute("w:val").value());
        // A picture bullet overrides whatever w:numFmt said.
        if (level.child("w:lvlPicBulletId")) {
            target.m_style = NumberStyle::PictureBullet;
        }
        target.m_numberFormat = ToUtf16(level.child("w:lvlText").attribute("w:val").value());
        target.m_startAt = static_cast<std::int32_t>(
            IntAttribute(level.child("w:start"), "w:val", 0, kMaxStart).value_or(1));
        target.m_fontName =
            ToUtf16(level.child("w:rPr").child("w:rFonts").attribute("w:ascii").value());
        target.m_trailing = TrailingOf(level.child("w:suff").attribute("w:val").value());
        // A level whose number shows the numbers of the levels above it makes an outline.
        std::size_t placeholders = 0;
        for (const char16_t c : target.m_numberFormat) {
            placeholders += c == u'%' ? 1 : 0;
        }
        // Example: %1.%2. has two placeholders and marks the list as an outline; one such level is
        // enough, since m_outline is never cleared.
        definition.m_outline = definition.m_outline || placeholders > 1;
    }
    return definition;
}

}  // namespace

ListNumbering ReadNumbering(const pugi::xml_document& numbering, CListTable& lists) {
    const pugi::xml_node root = numbering.child("w:numbering");
    std::map<std::string, pugi::xml_node> abstracts;
    for (const pugi::xml_node& abstract : root.children("w:abstractNum")) {
        // emplace keeps the first abstract with a given id; later duplicates are ignored.
        abstracts.emplace(abstract.attribute("w:abstractNumId").value(), abstract);
    }
    ListNumbering result;
    for (const pugi::xml_node& instance : root.children("w:num")) {
        const auto numId = IntAttribute(instance, "w:numId", 0, INT32_MAX);
        const auto abstract =
            abstracts.find(instance.child("w:abstractNumId").attribute("w:val").value());
        // The first w:num with a given numId wins; numId 0 and instances naming no known abstract
        // are skipped.
        if (!numId || *numId == 0 || abstract == abstracts.end() ||
            result.m_listOfNumId.contains(*numId)) {
            continue;
        }
        ListDefinition definition = ReadDefinition(abstract->second);
        // Overrides change this instance's copy only, so another instance of the same abstract
        // keeps its own starts; an override without a readable level or start is ignored.
        for (const pugi::xml_node& levelOverride : instance.children("w:lvlOverride")) {
            const auto level =
                IntAttribute(levelOverride, "w:ilvl", 0, ListDefinition::kLevels - 1);
            const auto start =
                IntAttribute(levelOverride.child("w:startOverride"), "w:val", 0, kMaxStart);
            if (level && start) {
                definition.m_levels[static_cast<std::size_t>(*level)].m_startAt =
                    static_cast<std::int32_t>(*start);
            }
        }
        const std::uint32_t listId = lists.Add(definition);
        result.m_listOfNumId.emplace(*numId, listId);
        result.m_numIdOfList.emplace(listId, *numId);
    }
    return result;
}

}  // namespace quillora::wordmodel::docx
