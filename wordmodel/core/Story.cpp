/*
 * Holds a story's text with its formatting, bookmarks and live spans. Characters, their character
 * format ids and a paragraph format id for each character sit in three gap buffers. InsertRaw and
 * DeleteSegment keep these in step, tell m_markers of the edit and bump m_version. Formats are
 * interned in tables, and a paragraph's format is read from its mark. Replace never touches the
 * final paragraph mark and never deletes cell marks. Bookmarks are keyed by case-folded name and
 * each owns a marker span; a deletion that covers a bookmark's whole non-empty text deletes the
 * bookmark.
 */
#include "wordmodel/core/Story.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>

#include "wordmodel/search/Sentences.h"

namespace quillora::wordmodel {
namespace {

// Folding each UTF-16 unit with ICU gives the case-insensitive key under which bookmarks are
// stored and found.
std::u16string FoldName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded) {
        if (c < 0x80) {
            // Bookmark names are nearly always ASCII, where folding is lowering.
            if (c >= u'A' && c <= u'Z') {
                c = static_cast<char16_t>(c - u'A' + u'a');
            }
        } else {
            c = static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
        }
    }
    return folded;
}

}  // namespace

CStory::CStory() : m_markers(0) {
    // The story starts with one paragraph mark in format 0, which each CFormatTable interns first
    // as the default format. The marker buffer begins at length 0 and grows with this insertion.
    InsertRaw(0, std::u16string_view(&kParagraphMark, 1), 0, 0);
}

CStory::~CStory() {
    // Entries are shared and can be held after the story is destroyed; the flag marks them as
    // deleted, since their markers are destroyed with m_markers.
    for (const auto& bookmark : m_bookmarks.Entries()) {
        bookmark->m_deleted = true;
    }
}

std::u16string CStory::Text(std::int32_t start, std::int32_t end) const {
    start = std::clamp(start, 0, Length());
    end = std::clamp(end, start, Length());
    std::u16string text;
    text.reserve(static_cast<std::size_t>(end - start));
    for (std::int32_t i = start; i < end; ++i) {
        text += At(i);
    }
    return text;
}

std::u16string_view CStory::View() {
    // Moves the gap to the end, which is why View is not const; the view lasts only until the next
    // edit.
    const auto block = m_chars.Contiguous();
    return {block.data(), block.size()};
}

void CStory::InsertRaw(std::int32_t position, std::u16string_view text, std::uint32_t charFormat,
                       std::uint32_t paragraphFormat) {
    // Nothing is clamped here, so position must lie in [0, Length()]. m_markers is told the same
    // position and length, so marker positions stay in step with the text.
    const auto index = static_cast<std::size_t>(position);
    m_chars.Insert(index, std::span<const char16_t>(text.data(), text.size()));
    m_charFormatIds.Insert(index, text.size(), charFormat);
    m_paragraphFormatIds.Insert(index, text.size(), paragraphFormat);
    m_markers.Insert(position, static_cast<std::int32_t>(text.size()));
    ++m_version;
}

std::uint32_t CStory::InsertionCharFormat(std::int32_t position) const {
    // New text looks like the character before it, or at a paragraph's start like the one after.
    if (position > 0 && !IsParagraphEnd(At(position - 1))) {
        return m_charFormatIds.At(static_cast<std::size_t>(position - 1));
    }
    if (position < Length()) {
        return m_charFormatIds.At(static_cast<std::size_t>(position));
    }
    // Reached only when the story is empty; the default format is used then.
    return 0;
}

void CStory::DeleteSegment(std::int32_t start, std::int32_t end) {
    const auto index = static_cast<std::size_t>(start);
    const auto count = static_cast<std::size_t>(end - start);
    m_chars.Erase(index, count);
    m_charFormatIds.Erase(index, count);
    m_paragraphFormatIds.Erase(index, count);
    // Markers swallowed by the deletion come back with their old positions, which decide below
    // which bookmarks lost their whole text.
    const auto moved = m_markers.Delete(start, end - start);
    ++m_version;

    // A bookmark whose whole (non-empty) text was deleted goes with it.
    std::unordered_map<const CMarkerBuffer::Marker*, std::int32_t> oldPositions;
    std::set<BookmarkEntry*> touched;
    for (const auto& entry : moved) {
        oldPositions.emplace(entry.m_marker, entry.m_oldPosition);
        if (auto* bookmark = static_cast<BookmarkEntry*>(CMarkerBuffer::Owner(entry.m_marker))) {
            touched.insert(bookmark);
        }
    }
    auto oldPosition = [&](const CMarkerBuffer::Marker* marker) {
        const auto found = oldPositions.find(marker);
        return found != oldPositions.end() ? found->second : m_markers.Position(marker);
    };
    for (BookmarkEntry* bookmark : touched) {
        const std::int32_t oldStart = oldPosition(bookmark->m_start);
        const std::int32_t oldEnd = oldPosition(bookmark->m_end);
        // Only bookmarks with a swallowed end are checked, each once thanks to the set. An empty
        // bookmark, with oldStart equal to oldEnd, survives.
        if (oldStart >= start && oldEnd <= end && oldStart < oldEnd) {
            DeleteBookmark(FindBookmark(bookmark->m_name));
        }
    }
}

Span CStory::Replace(std::int32_t start, std::int32_t end, std::u16string_view text) {
    // The final mark lies outside the clamped range, so the story always keeps it.
    const std::int32_t last = Length() - 1;  // the final paragraph mark
    start = std::clamp(start, 0, last);
    end = std::clamp(end, start, last);
    // Replaced text passes on the format of its first character; a pure insertion uses
    // InsertionCharFormat.
    const std::uint32_t charFormat = start < end
                                         ? m_charFormatIds.At(static_cast<std::size_t>(start))
                                         : InsertionCharFormat(start);
    // End-of-cell marks cannot be deleted: delete the text between them, back to front.
    std::int32_t segmentEnd = end;
    // i = start - 1 closes the first segment without reading At. Example: with a cell mark at 2,
    // replacing [0, 5) deletes [3, 5) and then [0, 2). The mark, now at 0, ends up after the
    // inserted text.
    for (std::int32_t i = end - 1; i >= start - 1; --i) {
        if (i < start || At(i) == kCellMark) {
            if (i + 1 < segmentEnd) {
                DeleteSegment(i + 1, segmentEnd);
            }
            segmentEnd = i;
        }
    }
    if (text.empty()) {
        // An empty replacement is a pure deletion and leaves m_untouched as it was.
        return {start, start};
    }
    // Paragraph formats are read on marks only, so only text that brings marks of its own needs
    // the format of the paragraph it lands in; finding that paragraph walks it, which a Replace
    // All over one long paragraph would otherwise pay for every hit.
    const bool bringsMarks = std::any_of(text.begin(), text.end(), IsParagraphEnd);
    const std::size_t formatSource =
        static_cast<std::size_t>(bringsMarks ? ParagraphAt(start).m_end - 1 : start);
    InsertRaw(start, text, charFormat, m_paragraphFormatIds.At(formatSource));
    // Once this is cleared, AppendParagraph no longer wipes the story.
    m_untouched = false;
    return {start, start + static_cast<std::int32_t>(text.size())};
}

Span CStory::ParagraphAt(std::int32_t position) const {
    // Linear in the paragraph's length: walks back to just after the previous mark and forward to
    // this paragraph's mark. In "ab¶cd¶", position 4 gives [3, 6), mark included.
    position = std::clamp(position, 0, Length() - 1);
    std::int32_t start = position;
    while (start > 0 && !IsParagraphEnd(At(start - 1))) {
        --start;
    }
    std::int32_t end = position;
    while (end < Length() && !IsParagraphEnd(At(end))) {
        ++end;
    }
    // The min covers text that has no mark after position.
    return {start, std::min(end + 1, Length())};
}

std::vector<std::int32_t> CStory::ParagraphMarks(std::int32_t start, std::int32_t end) const {
    std::vector<std::int32_t> marks;
    // Always at least one mark, that of the paragraph holding start, then one for each following
    // paragraph that begins before end.
    std::int32_t paragraphEnd = ParagraphAt(start).m_end;
    marks.push_back(paragraphEnd - 1);
    while (paragraphEnd < end && paragraphEnd < Length()) {
        paragraphEnd = ParagraphAt(paragraphEnd).m_end;
        marks.push_back(paragraphEnd - 1);
    }
    return marks;
}

std::int32_t CStory::ParagraphCount(std::int32_t start, std::int32_t end) {
    // One paragraph for the first character, one more for every mark before the last one.
    const std::u16string_view text = View();
    std::int32_t count = 1;
    // A mark at end - 1 closes the last paragraph and adds nothing. In "ab¶cd¶", [0, 6) counts 2
    // and [0, 3) counts 1. An empty range still counts 1.
    for (std::int32_t i = std::max(start, 0); i < std::min(end, Length()) - 1; ++i) {
        if (IsParagraphEnd(text[static_cast<std::size_t>(i)])) {
            ++count;
        }
    }
    return count;
}

std::vector<Span> CStory::SentencesIn(std::int32_t start, std::int32_t end) const {
    std::vector<Span> sentences;
    Span paragraph = ParagraphAt(start);
    while (true) {
        const std::u16string text = Text(paragraph.m_start, paragraph.m_end);
        // FindSentences offsets are relative to the paragraph text, so each is shifted by the
        // paragraph's start.
        for (const TextSpan& found : FindSentences(text)) {
            const Span sentence{paragraph.m_start + static_cast<std::int32_t>(found.m_start),
                                paragraph.m_start + static_cast<std::int32_t>(found.m_end)};
            const bool overlaps =
                sentence.m_end > start && sentence.m_start < std::max(end, start + 1);
            if (overlaps) {
                sentences.push_back(sentence);
            }
        }
        // Stops at the paragraph that reaches end or at the story's last paragraph.
        if (paragraph.m_end >= end || paragraph.m_end >= Length()) {
            break;
        }
        paragraph = ParagraphAt(paragraph.m_end);
    }
    return sentences;
}

std::optional<Span> CStory::UnitAt(word::WdUnits unit, std::int32_t position) const {
    position = std::clamp(position, 0, Length() - 1);
    switch (unit) {
        case word::wdCharacter:
            return Span{position, position + 1};
        case word::wdParagraph:
            return ParagraphAt(position);
        case word::wdSentence: {
            const auto sentences = SentencesIn(position, position + 1);
            if (sentences.empty()) {
                // A paragraph in which no sentence is found counts as one sentence.
                return ParagraphAt(position);
            }
            return sentences.front();
        }
        case word::wdStory:
            return Span{0, Length()};
        default:
            return std::nullopt;
    }
}

const CharFormat& CStory::CharFormatAt(std::int32_t index) const {
    // Clamping makes any index past the end read the final mark's format.
    index = std::clamp(index, 0, Length() - 1);
    return m_charFormats.Get(m_charFormatIds.At(static_cast<std::size_t>(index)));
}

std::uint32_t CStory::CharFormatIdAt(std::int32_t index) const {
    return m_charFormatIds.At(static_cast<std::size_t>(std::clamp(index, 0, Length() - 1)));
}

void CStory::ApplyCharFormat(std::int32_t start, std::int32_t end,
                             const std::function<void(CharFormat&)>& change) {
    start = std::clamp(start, 0, Length());
    end = std::clamp(end, start, Length());
    // Each changed format is computed once. Characters come in runs, so the format of the run
    // before is kept at hand, and only a span of several runs needs the table of earlier ones.
    constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t runFrom = kNone;
    std::uint32_t runTo = 0;
    std::unordered_map<std::uint32_t, std::uint32_t> earlier;
    for (std::int32_t i = start; i < end; ++i) {
        // Each id is read before it is overwritten, so runs are recognised by their original ids.
        std::uint32_t& id = m_charFormatIds.At(static_cast<std::size_t>(i));
        if (id != runFrom) {
            if (runFrom != kNone) {
                // A run's mapping is stored when the run ends, so change runs at most once per
                // distinct original id. Ids 3, 3, 5, 5, 3 call it for 3 and for 5 only, and the
                // last 3 takes the stored result.
                earlier.emplace(runFrom, runTo);
            }
            const auto found = earlier.find(id);
            if (found != earlier.end()) {
                runTo = found->second;
            } else {
                CharFormat format = m_charFormats.Get(id);
                change(format);
                runTo = m_charFormats.Intern(format);
            }
            runFrom = id;
        }
        id = runTo;
    }
}

void CStory::SetCharFormat(std::int32_t start, std::int32_t end, const CharFormat& format) {
    // Every character maps to the same format, interned once for each distinct original id.
    ApplyCharFormat(start, end, [&](CharFormat& target) { target = format; });
}

const ParagraphFormat& CStory::ParagraphFormatAt(std::int32_t position) const {
    const std::int32_t mark = ParagraphAt(position).m_end - 1;
    return m_paragraphFormats.Get(m_paragraphFormatIds.At(static_cast<std::size_t>(mark)));
}

std::uint32_t CStory::ParagraphFormatIdOfMark(std::int32_t mark) const {
    return m_paragraphFormatIds.At(static_cast<std::size_t>(std::clamp(mark, 0, Length() - 1)));
}

void CStory::ApplyParagraphFormat(std::int32_t start, std::int32_t end,
                                  const std::function<void(ParagraphFormat&)>& change) {
    // Each paragraph touching the range changes once, including the paragraph of a collapsed
    // range. change runs for every mark, without caching.
    for (const std::int32_t mark : ParagraphMarks(start, end)) {
        std::uint32_t& id = m_paragraphFormatIds.At(static_cast<std::size_t>(mark));
        ParagraphFormat format = m_paragraphFormats.Get(id);
        change(format);
        id = m_paragraphFormats.Intern(format);
    }
}

std::u16string CStory::ListString(std::int32_t position) {
    // Numbering depends on every list paragraph before this one, so each call rescans the story
    // from its start to the target mark.
    const std::int32_t target = ParagraphAt(position).m_end - 1;
    if (ParagraphFormatAt(target).m_listId == 0) {
        return u"";
    }
    const std::u16string_view text = View();
    std::vector<ListEntry> entries;
    for (std::int32_t i = 0; i <= target; ++i) {
        if (IsParagraphEnd(text[static_cast<std::size_t>(i)])) {
            const ParagraphFormat& format =
                m_paragraphFormats.Get(m_paragraphFormatIds.At(static_cast<std::size_t>(i)));
            if (format.m_listId != 0) {
                // Paragraphs of other lists are gathered too; CListTable::ListString counts only
                // the target's list.
                entries.push_back({format.m_listId, format.m_listLevel});
            }
        }
    }
    return m_lists.ListString(entries);
}

void CStory::ConvertNumbersToText(std::int32_t start, std::int32_t end) {
    // Every number is read before any is converted: converting one takes its paragraph out of
    // the list, which would renumber the paragraphs after it.
    struct Conversion {
        std::int32_t m_mark;
        std::u16string m_text;
        std::u16string m_fontName;
    };
    std::vector<Conversion> conversions;
    for (const std::int32_t mark : ParagraphMarks(start, end)) {
        const ParagraphFormat& format = ParagraphFormatAt(mark);
        const ListLevel* level = m_lists.Level(format.m_listId, format.m_listLevel);
        if (level == nullptr) {
            continue;
        }
        conversions.push_back({mark, ListString(mark) + level->m_trailing, level->m_fontName});
    }
    // Back to front: inserting at one paragraph's start shifts only later positions, so the marks
    // still to be done stay valid.
    for (auto it = conversions.rbegin(); it != conversions.rend(); ++it) {
        const std::int32_t paragraphStart = ParagraphAt(it->m_mark).m_start;
        // A collapsed Replace takes InsertionCharFormat, here the format of the paragraph's first
        // character.
        const Span inserted = Replace(paragraphStart, paragraphStart, it->m_text);
        if (!it->m_fontName.empty()) {
            ApplyCharFormat(inserted.m_start, inserted.m_end,
                            [&](CharFormat& format) { format.m_fontName = it->m_fontName; });
        }
        // A collapsed range at the inserted text still names this paragraph, whose mark loses its
        // list.
        ApplyParagraphFormat(inserted.m_start, inserted.m_start, [](ParagraphFormat& format) {
            format.m_listId = 0;
            format.m_listLevel = 0;
        });
    }
}

bool CStory::IsValidBookmarkName(std::u16string_view name) {
    // Lengths are in UTF-16 units, and ICU classifies each unit: at most 40 units, a letter first,
    // then only letters, digits or underscores.
    if (name.empty() || name.size() > 40 || !u_isalpha(name.front())) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char16_t c) { return c == u'_' || u_isalnum(c); });
}

std::shared_ptr<BookmarkEntry> CStory::AddBookmark(const std::u16string& name, std::int32_t start,
                                                   std::int32_t end) {
    std::u16string key = FoldName(name);
    // A name differing only in case finds the same entry. Its markers are replaced and its name
    // takes the new spelling, while every shared holder keeps the same object.
    std::shared_ptr<BookmarkEntry> slot = m_bookmarks.Find(key);
    if (!slot) {
        slot = std::make_shared<BookmarkEntry>();
        slot->m_key = std::move(key);
        m_bookmarks.Insert(slot);
    } else {
        m_markers.Release(slot->m_start);
        m_markers.Release(slot->m_end);
    }
    slot->m_name = name;
    // An end before start collapses onto start. With both ends Before, text inserted at the start
    // lands inside the bookmark and text inserted at the end lands outside it.
    std::tie(slot->m_start, slot->m_end) =
        m_markers.CreateSpan(start, std::max(start, end), Gravity::Before, slot.get());
    ++m_version;
    return slot;
}

std::shared_ptr<BookmarkEntry> CStory::FindBookmark(std::u16string_view name) const {
    return m_bookmarks.Find(FoldName(name));
}

void CStory::DeleteBookmark(const std::shared_ptr<BookmarkEntry>& bookmark) {
    // Null and already deleted bookmarks are ignored, so a second delete does nothing.
    if (!bookmark || bookmark->m_deleted) {
        return;
    }
    bookmark->m_deleted = true;
    m_markers.Release(bookmark->m_start);
    m_markers.Release(bookmark->m_end);
    // With the handles null, BookmarkSpan and SetBookmarkSpan need a bookmark that is not deleted.
    bookmark->m_start = bookmark->m_end = nullptr;
    m_bookmarks.Erase(bookmark->m_key);
    ++m_version;
}

Span CStory::BookmarkSpan(const BookmarkEntry& bookmark) const {
    return {m_markers.Position(bookmark.m_start), m_markers.Position(bookmark.m_end)};
}

void CStory::SetBookmarkSpan(BookmarkEntry& bookmark, std::int32_t start, std::int32_t end) {
    m_markers.Release(bookmark.m_start);
    m_markers.Release(bookmark.m_end);
    std::tie(bookmark.m_start, bookmark.m_end) =
        m_markers.CreateSpan(start, std::max(start, end), Gravity::Before, &bookmark);
    ++m_version;
}

std::vector<std::shared_ptr<BookmarkEntry>> CStory::BookmarksNear(std::int32_t start,
                                                                  std::int32_t end) {
    // A span with both ends near shows up twice.
    std::vector<void*> owners = m_markers.OwnersNear(start, end);
    // Sorting the pointers brings duplicates together for unique; the result is ordered by
    // address, not by position.
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    std::vector<std::shared_ptr<BookmarkEntry>> bookmarks;
    bookmarks.reserve(owners.size());
    for (void* owner : owners) {
        // shared_from_this needs the entry to be held by a shared_ptr, as AddBookmark's
        // make_shared provides.
        bookmarks.push_back(static_cast<BookmarkEntry*>(owner)->shared_from_this());
    }
    return bookmarks;
}

std::vector<std::shared_ptr<BookmarkEntry>> CStory::Bookmarks() const {
    return m_bookmarks.Entries();
}

void CStory::AppendParagraph(std::u16string_view text, ParagraphEnd end,
                             const ParagraphFormat& paragraph, const CharFormat& characters) {
    if (m_untouched) {
        // The first append while m_untouched is set clears the whole story, its initial mark
        // included, so loaded text is not followed by an extra empty paragraph.
        DeleteSegment(0, Length());
        m_untouched = false;
    }
    // Appending at Length() goes past the final mark, which Replace cannot do; each appended
    // paragraph ends with a cell mark or a paragraph mark.
    const std::int32_t position = Length();
    std::u16string content(text);
    content += end == ParagraphEnd::Cell ? kCellMark : kParagraphMark;
    InsertRaw(position, content, m_charFormats.Intern(characters),
              m_paragraphFormats.Intern(paragraph));
}

CLiveSpan::CLiveSpan(CMarkerBuffer& markers, Span span) : m_markers(markers) {
    Set(span);
}

CLiveSpan::~CLiveSpan() {
    m_markers.Release(m_start);
    m_markers.Release(m_end);
}

Span CLiveSpan::Get() const {
    const std::int32_t start = m_markers.Position(m_start);
    // The end is held at least at start, so the span never reads inverted.
    return {start, std::max(start, m_markers.Position(m_end))};
}

void CLiveSpan::Set(Span span) {
    if (m_start != nullptr) {
        m_markers.Release(m_start);
        m_markers.Release(m_end);
    }
    const std::int32_t end = std::max(span.m_start, span.m_end);
    // The start has After gravity and a non-empty span's end has Before, so text inserted at
    // either end stays outside. A collapsed span gives its end After too, so inserted text leaves
    // it collapsed after that text: at 5, inserting 3 characters moves both ends to 8.
    const Gravity endGravity = end > span.m_start ? Gravity::Before : Gravity::After;
    m_start = m_markers.Create(span.m_start, Gravity::After);
    m_end = m_markers.Create(end, endGravity);
}

}  // namespace quillora::wordmodel
