/*
 * Moves character and paragraph formatting between WordprocessingML property elements and the
 * model's CharFormat and ParagraphFormat. Each Take function reads the elements the model
 * understands out of a copy of w:rPr or w:pPr and removes them, so what remains can be written
 * back as it came. Each Put function writes model values that differ from the defaults into such a
 * copy, placing new elements through OrderedChild with kRunOrder or kParagraphOrder to keep schema
 * order. Colours are swapped between the file's red-first hex and the model's red-in-the-low-byte
 * value, and line spacing between twips and points.
 */
#include "wordmodel/docx/FormatXml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "wordmodel/docx/XmlText.h"

namespace quillora::wordmodel::docx {
namespace {

// The child names of w:rPr in schema order, ending with nullptr; OrderedChild is given this list
// when a run property is added.
constexpr const char* kRunOrder[] = {"w:rStyle",
                                     "w:rFonts",
                                     "w:b",
                                     "w:bCs",
                                     "w:i",
                                     "w:iCs",
                                     "w:caps",
                                     "w:smallCaps",
                                     "w:strike",
                                     "w:dstrike",
                                     "w:outline",
                                     "w:shadow",
                                     "w:emboss",
                                     "w:imprint",
                                     "w:noProof",
                                     "w:snapToGrid",
                                     "w:vanish",
                                     "w:webHidden",
                                     "w:color",
                                     "w:spacing",
                                     "w:w",
                                     "w:kern",
                                     "w:position",
                                     "w:sz",
                                     "w:szCs",
                                     "w:highlight",
                                     "w:u",
                                     "w:effect",
                                     "w:bdr",
                                     "w:shd",
                                     "w:fitText",
                                     "w:vertAlign",
                                     "w:rtl",
                                     "w:cs",
                                     "w:em",
                                     "w:lang",
                                     "w:eastAsianLayout",
                                     "w:specVanish",
                                     "w:oMath",
                                     "w:rPrChange",
                                     nullptr};

// The same for w:pPr; w:rPr sits here too, so a paragraph mark's properties go after w:cnfStyle
// and before w:sectPr.
constexpr const char* kParagraphOrder[] = {"w:pStyle",
                                           "w:keepNext",
                                           "w:keepLines",
                                           "w:pageBreakBefore",
                                           "w:framePr",
                                           "w:widowControl",
                                           "w:numPr",
                                           "w:suppressLineNumbers",
                                           "w:pBdr",
                                           "w:shd",
                                           "w:tabs",
                                           "w:suppressAutoHyphens",
                                           "w:kinsoku",
                                           "w:wordWrap",
                                           "w:overflowPunct",
                                           "w:topLinePunct",
                                           "w:autoSpaceDE",
                                           "w:autoSpaceDN",
                                           "w:bidi",
                                           "w:adjustRightInd",
                                           "w:snapToGrid",
                                           "w:spacing",
                                           "w:ind",
                                           "w:contextualSpacing",
                                           "w:mirrorIndents",
                                           "w:suppressOverlap",
                                           "w:jc",
                                           "w:textDirection",
                                           "w:textAlignment",
                                           "w:textboxTightWrap",
                                           "w:outlineLvl",
                                           "w:divId",
                                           "w:cnfStyle",
                                           "w:rPr",
                                           "w:sectPr",
                                           "w:pPrChange",
                                           nullptr};

// A line height in twentieths of a point, as w:spacing writes it (at most 1584 points).
constexpr std::int64_t kMaxLineTwips = 31680;
// One line in twips: 240 is 12 points, the unit in which auto spacing counts lines.
constexpr std::int64_t kSingleLine = 240;

struct AlignmentName {
    const char* m_name;
    std::int32_t m_alignment;
};
// Several file names share one alignment, so reading accepts each of them while writing takes the
// first match: left, not start, and right, not end.
constexpr AlignmentName kAlignments[] = {
    {"left", word::wdAlignParagraphLeft},
    {"start", word::wdAlignParagraphLeft},
    {"center", word::wdAlignParagraphCenter},
    {"right", word::wdAlignParagraphRight},
    {"end", word::wdAlignParagraphRight},
    {"both", word::wdAlignParagraphJustify},
    {"distribute", word::wdAlignParagraphDistribute},
};

// Drops an element once taking has emptied it, so no bare element is written back; a null element
// does nothing.
void RemoveIfBare(pugi::xml_node element) {
    if (element && !element.first_attribute() && !element.first_child()) {
        element.parent().remove_child(element);
    }
}

word::WdColor ParseColor(std::string_view hex) {
    // Anything that is not exactly six hex digits, such as auto, gives automatic colour.
    if (hex.size() != 6) {
        return word::wdColorAutomatic;
    }
    std::int32_t rgb = 0;
    for (const char c : hex) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        if (digit < 0) {
            return word::wdColorAutomatic;
        }
        // Example: FF8000 builds rgb 0xFF8000, and the swap below returns 0x0080FF.
        rgb = rgb * 16 + digit;
    }
    // The file writes red first; Word's colours hold red in the low byte.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// The inverse of ParseColor: 0x0080FF prints low byte first as FF8000; six digits and the
// terminator fit text.
std::string ColorText(word::WdColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}

void TakeLineSpacing(pugi::xml_node spacing, ParagraphFormat* format) {
    const auto line = IntAttribute(spacing, "w:line", 0, kMaxLineTwips);
    // A missing or unreadable w:line leaves the whole element as it is, w:lineRule included.
    if (!line) {
        return;
    }
    const std::string_view rule = spacing.attribute("w:lineRule").value();
    // exact and atLeast hold twips directly, so 300 becomes 15 points.
    const float points = static_cast<float>(*line) / 20.0f;
    if (rule == "exact") {
        format->m_lineSpacingRule = word::wdLineSpaceExactly;
        format->m_lineSpacing = points;
    } else if (rule == "atLeast") {
        format->m_lineSpacingRule = word::wdLineSpaceAtLeast;
        format->m_lineSpacing = points;
    } else {
        // In lines of 240: Word names single, one and a half and double lines.
        format->m_lineSpacing = static_cast<float>(*line) * 12.0f / kSingleLine;
        format->m_lineSpacingRule = *line == kSingleLine           ? word::wdLineSpaceSingle
                                    : *line == kSingleLine * 3 / 2 ? word::wdLineSpace1pt5
                                    : *line == kSingleLine * 2     ? word::wdLineSpaceDouble
                                                                   : word::wdLineSpaceMultiple;
    }
    // Only the line attributes are taken; any other attribute stays on w:spacing and keeps the
    // element.
    spacing.remove_attribute("w:line");
    spacing.remove_attribute("w:lineRule");
    RemoveIfBare(spacing);
}

void PutLineSpacing(const ParagraphFormat& format, pugi::xml_node properties) {
    // A default-constructed format is the baseline: spacing equal to it writes nothing, so an
    // unchanged paragraph gains no w:spacing.
    const ParagraphFormat plain;
    if (format.m_lineSpacingRule == plain.m_lineSpacingRule &&
        format.m_lineSpacing == plain.m_lineSpacing) {
        return;
    }
    const bool fixed = format.m_lineSpacingRule == word::wdLineSpaceExactly ||
                       format.m_lineSpacingRule == word::wdLineSpaceAtLeast;
    // The inverse of TakeLineSpacing: exactly 15 points gives 300 twips, and multiple 18 points
    // gives 18 × 240 / 12 = 360.
    const double twips =
        fixed ? format.m_lineSpacing * 20.0 : format.m_lineSpacing * kSingleLine / 12.0;
    pugi::xml_node spacing = OrderedChild(properties, "w:spacing", kParagraphOrder);
    // Rounded to whole twips and held to the range TakeLineSpacing reads, so a saved value reads
    // back.
    const auto line = std::clamp<long>(std::lround(twips), 0, kMaxLineTwips);
    SetAttribute(spacing, "w:line", std::to_string(line));
    SetAttribute(spacing, "w:lineRule",
                 format.m_lineSpacingRule == word::wdLineSpaceExactly   ? "exact"
                 : format.m_lineSpacingRule == word::wdLineSpaceAtLeast ? "atLeast"
                                                                        : "auto");
}

}  // namespace

void TakeRunProperties(pugi::xml_node properties, CharFormat* format) {
    // w:ascii is preferred and w:hAnsi used only when it is missing; both are removed so the name
    // comes back from the model, while other font attributes stay on w:rFonts.
    if (pugi::xml_node fonts = properties.child("w:rFonts")) {
        const char* name = fonts.attribute("w:ascii") ? fonts.attribute("w:ascii").value()
                                                      : fonts.attribute("w:hAnsi").value();
        format->m_fontName = ToUtf16(name);
        fonts.remove_attribute("w:ascii");
        fonts.remove_attribute("w:hAnsi");
        RemoveIfBare(fonts);
    }
    if (pugi::xml_node hidden = properties.child("w:vanish")) {
        format->m_hidden = OnOffProperty(hidden);
        properties.remove_child(hidden);
    }
    // Only the fill is taken, yet the whole w:shd goes, since PutRunProperties rewrites it with a
    // clear pattern and automatic colour.
    if (pugi::xml_node shading = properties.child("w:shd")) {
        format->m_shading = ParseColor(shading.attribute("w:fill").value());
        properties.remove_child(shading);
    }
}

void PutRunProperties(const CharFormat& format, pugi::xml_node properties) {
    // Only values that differ from the defaults are written: an empty font name, not hidden and
    // automatic shading add nothing.
    if (!format.m_fontName.empty()) {
        pugi::xml_node fonts = OrderedChild(properties, "w:rFonts", kRunOrder);
        const std::string name = ToUtf8(format.m_fontName);
        SetAttribute(fonts, "w:ascii", name);
        SetAttribute(fonts, "w:hAnsi", name);
    }
    if (format.m_hidden) {
        OrderedChild(properties, "w:vanish", kRunOrder);
    }
    if (format.m_shading != word::wdColorAutomatic) {
        pugi::xml_node shading = OrderedChild(properties, "w:shd", kRunOrder);
        SetAttribute(shading, "w:val", "clear");
        SetAttribute(shading, "w:color", "auto");
        SetAttribute(shading, "w:fill", ColorText(format.m_shading));
    }
}

void TakeParagraphProperties(pugi::xml_node properties, const ListNumbering& numbering,
                             ParagraphFormat* format) {
    // An unknown w:val is not taken: the element stays in properties and the alignment keeps its
    // default.
    if (pugi::xml_node alignment = properties.child("w:jc")) {
        const std::string_view value = alignment.attribute("w:val").value();
        for (const AlignmentName& known : kAlignments) {
            if (value == known.m_name) {
                format->m_alignment = known.m_alignment;
                properties.remove_child(alignment);
                break;
            }
        }
    }
    if (pugi::xml_node spacing = properties.child("w:spacing")) {
        TakeLineSpacing(spacing, format);
    }
    if (pugi::xml_node bidi = properties.child("w:bidi")) {
        format->m_readingOrder =
            OnOffProperty(bidi) ? word::wdReadingOrderRtl : word::wdReadingOrderLtr;
        properties.remove_child(bidi);
    }
    // w:numPr is taken only when its numId names a list ReadNumbering made; otherwise it stays
    // untouched and the paragraph gets no list. The level is read within 0 and 8 and falls back to
    // 0.
    if (pugi::xml_node list = properties.child("w:numPr")) {
        const auto numId = IntAttribute(list.child("w:numId"), "w:val", 0, INT32_MAX);
        const auto found =
            numId ? numbering.m_listOfNumId.find(*numId) : numbering.m_listOfNumId.end();
        if (found != numbering.m_listOfNumId.end()) {
            format->m_listId = found->second;
            format->m_listLevel = static_cast<std::int32_t>(
                IntAttribute(list.child("w:ilvl"), "w:val", 0, 8).value_or(0));
            properties.remove_child(list);
        }
    }
}

void PutParagraphProperties(const ParagraphFormat& format, const ListNumbering& numbering,
                            pugi::xml_node properties) {
    // A list id of 0 means no list. The old numPr children are cleared so only the model's level
    // and numId are written, level first as the schema orders them.
    if (format.m_listId != 0) {
        const auto found = numbering.m_numIdOfList.find(format.m_listId);
        if (found != numbering.m_numIdOfList.end()) {
            pugi::xml_node list = OrderedChild(properties, "w:numPr", kParagraphOrder);
            list.remove_children();
            list.append_child("w:ilvl").append_attribute("w:val") = format.m_listLevel;
            list.append_child("w:numId").append_attribute("w:val") =
                static_cast<long long>(found->second);
        }
    }
    if (format.m_readingOrder == word::wdReadingOrderRtl) {
        OrderedChild(properties, "w:bidi", kParagraphOrder);
    }
    PutLineSpacing(format, properties);
    // Left alignment is the default and is never written, which also covers start since it shares
    // that value.
    for (const AlignmentName& known : kAlignments) {
        if (format.m_alignment == known.m_alignment &&
            format.m_alignment != word::wdAlignParagraphLeft) {
            SetAttribute(OrderedChild(properties, "w:jc", kParagraphOrder), "w:val", known.m_name);
            break;
        }
    }
}

void TakeMarkProperties(pugi::xml_node properties, CharFormat* format) {
    if (pugi::xml_node mark = properties.child("w:rPr")) {
        TakeRunProperties(mark, format);
        // The mark's w:rPr is removed once nothing remains in it, so an emptied element is not
        // written back.
        if (!mark.first_child() && !mark.first_attribute()) {
            properties.remove_child(mark);
        }
    }
}

void PutMarkProperties(const CharFormat& format, pugi::xml_node properties) {
    // Returns before OrderedChild so a paragraph whose mark has default formatting gains no empty
    // w:rPr.
    if (format.m_fontName.empty() && !format.m_hidden &&
        format.m_shading == word::wdColorAutomatic) {
        return;
    }
    PutRunProperties(format, OrderedChild(properties, "w:rPr", kParagraphOrder));
}

}  // namespace quillora::wordmodel::docx
