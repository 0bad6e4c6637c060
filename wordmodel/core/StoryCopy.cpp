/*
 * Copies a span of one story into a range of this one, carrying character formats, paragraph
 * formats with their lists, and the bookmarks wholly inside the span. Every read of the source
 * happens first: format numbers are translated into this story's tables through maps that remember
 * each translation, paragraph-mark formats are gathered in text order, and bookmarks are recorded
 * relative to the copy's start. Only then does Replace clear the target range and InsertRaw insert
 * the plain text, after which the gathered numbers are written over the new positions, the final
 * mark is given its formats and the bookmarks are added.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "wordmodel/core/Story.h"

namespace quillora::wordmodel {

Span CStory::ReplaceWithCopy(std::int32_t start, std::int32_t end, const CStory& source,
                             Span from) {
    // Out-of-range positions are clamped, and an end before the start becomes an empty copy: {5,
    // 2} becomes {5, 5}.
    from.m_start = std::clamp(from.m_start, 0, source.Length());
    from.m_end = std::clamp(from.m_end, from.m_start, source.Length());
    // The final paragraph marks of both stories stand for each other rather than adding one.
    const bool sharesFinalMark = from.m_end == source.Length() && end >= Length();
    // Copying all of a 10-character source over this story's end copies 9 characters and gives the
    // source's 10th character's formats to this story's own final mark.
    const std::int32_t copiedEnd = sharesFinalMark ? from.m_end - 1 : from.m_end;

    // Everything is read before anything changes, so that the source may be this story.
    std::map<std::uint32_t, std::uint32_t> charFormats;
    // Maps a source list id to the id its copy received here, so all paragraphs of one source list
    // join the same copied list.
    std::map<std::uint32_t, std::uint32_t> lists;
    auto charFormatOf = [&](std::int32_t index) {
        const std::uint32_t id = source.CharFormatIdAt(index);
        auto found = charFormats.find(id);
        if (found == charFormats.end()) {
            // Each distinct source format number is interned here once, however many copied
            // characters share it.
            found = charFormats.emplace(id, m_charFormats.Intern(source.CharFormatAt(index))).first;
        }
        return found->second;
    };
    auto paragraphFormatOf = [&](std::int32_t mark) {
        ParagraphFormat format =
            source.m_paragraphFormats.Get(source.ParagraphFormatIdOfMark(mark));
        const ListDefinition* list = source.m_lists.Find(format.m_listId);
        // Within one story the list ids already belong to this story's table, so they are kept as
        // they are.
        if (list != nullptr && &source != this) {
            auto found = lists.find(format.m_listId);
            if (found == lists.end()) {
                found = lists.emplace(format.m_listId, m_lists.Add(*list)).first;
            }
            format.m_listId = found->second;
        }
        return m_paragraphFormats.Intern(format);
    };
    const std::u16string text = source.Text(from.m_start, copiedEnd);
    std::vector<std::uint32_t> charIds;
    std::vector<std::uint32_t> paragraphIds;  // of the paragraph marks, in order
    // One character format number per copied character and one paragraph format number per
    // paragraph or cell mark, so the write loop below can take paragraphIds in step with the marks
    // of text.
    for (std::int32_t i = from.m_start; i < copiedEnd; ++i) {
        charIds.push_back(charFormatOf(i));
        if (IsParagraphEnd(source.At(i))) {
            paragraphIds.push_back(paragraphFormatOf(i));
        }
    }
    const std::int32_t sourceFinal = source.Length() - 1;
    const std::uint32_t finalCharId = sharesFinalMark ? charFormatOf(sourceFinal) : 0;
    const std::uint32_t finalParagraphId = sharesFinalMark ? paragraphFormatOf(sourceFinal) : 0;
    struct CopiedMark {
        std::u16string m_name;
        Span m_span;  // from the copy's start
    };
    std::vector<CopiedMark> marks;
    for (const auto& mark : source.Bookmarks()) {
        const Span span = source.BookmarkSpan(*mark);
        if (span.m_start >= from.m_start && span.m_end <= from.m_end) {
            marks.push_back(
                {mark->m_name, {span.m_start - from.m_start, span.m_end - from.m_start}});
        }
    }

    // Clearing goes through Replace so its rules about surviving marks hold; the copy goes in at
    // the start of the span it returns.
    const Span copy = Replace(start, end, u"");
    // Inserted with format numbers 0, which the loop below overwrites position by position.
    InsertRaw(copy.m_start, text, 0, 0);
    auto paragraphId = paragraphIds.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto index = static_cast<std::size_t>(copy.m_start) + i;
        m_charFormatIds.At(index) = charIds[i];
        if (IsParagraphEnd(text[i])) {
            m_paragraphFormatIds.At(index) = *paragraphId++;
        }
    }
    // After the insertion this story's final mark is its last character, and it takes the source
    // final mark's formats.
    if (sharesFinalMark) {
        const auto finalMark = static_cast<std::size_t>(Length() - 1);
        m_charFormatIds.At(finalMark) = finalCharId;
        m_paragraphFormatIds.At(finalMark) = finalParagraphId;
    }
    for (const CopiedMark& mark : marks) {
        // A name this story already holds keeps its own bookmark, and the copied one is dropped.
        if (!FindBookmark(mark.m_name)) {
            AddBookmark(mark.m_name, copy.m_start + mark.m_span.m_start,
                        copy.m_start + mark.m_span.m_end);
        }
    }
    m_untouched = false;
    // The span covers only the inserted text, not the final mark that took the source's formats.
    return {copy.m_start, copy.m_start + static_cast<std::int32_t>(text.size())};
}

}  // namespace quillora::wordmodel
