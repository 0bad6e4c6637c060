#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word/WordTypes.h"
#include "wordmodel/core/BookmarkTable.h"
#include "wordmodel/core/Formats.h"
#include "wordmodel/core/GapBuffer.h"
#include "wordmodel/core/Lists.h"
#include "wordmodel/core/MarkerBuffer.h"

namespace quillora::wordmodel {

inline constexpr char16_t kParagraphMark = u'\r';
inline constexpr char16_t kCellMark = 7;
inline constexpr char16_t kLineBreak = 11;
inline constexpr char16_t kInlineShape = 1;  // an inline picture's place in the text

// A span [m_start, m_end) of story positions.
struct Span {
    std::int32_t m_start = 0;
    std::int32_t m_end = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

// How a paragraph ends: with a paragraph mark, or as the last paragraph of a table cell.
enum class ParagraphEnd { Paragraph, Cell };

// The main text of a document: characters with their formats, paragraph marks holding the
// paragraph formats, lists, bookmarks, and the markers of everything that follows edits.
class CStory {
public:
    // One empty paragraph.
    CStory();
    ~CStory();
    CStory(const CStory&) = delete;
    CStory& operator=(const CStory&) = delete;

    std::int32_t Length() const { return static_cast<std::int32_t>(m_chars.Size()); }
    char16_t At(std::int32_t index) const { return m_chars.At(static_cast<std::size_t>(index)); }
    std::u16string Text(std::int32_t start, std::int32_t end) const;
    // The whole text as one block.
    std::u16string_view View();
    // Changes whenever text or bookmarks change; collections use it to know their cache is stale.
    std::uint64_t Version() const { return m_version; }

    // Replaces [start, end) with text, as Word does: the final paragraph mark and end-of-cell
    // marks survive, bookmarks whose whole text goes are removed. Returns the new text's span.
    Span Replace(std::int32_t start, std::int32_t end, std::u16string_view text);
    // Replaces [start, end) with a copy of `from` of another story: its characters with their
    // formats, its paragraph marks with theirs and their lists, and the bookmarks wholly inside
    // it whose names this story does not hold yet. A copy that ends with the source's final
    // paragraph mark over a span that reaches this story's final mark gives its format to that
    // mark instead of adding an empty paragraph. Returns the copy's span.
    Span ReplaceWithCopy(std::int32_t start, std::int32_t end, const CStory& source, Span from);

    static bool IsParagraphEnd(char16_t c) { return c == kParagraphMark || c == kCellMark; }
    // The paragraph holding position (the last paragraph for the story's end).
    Span ParagraphAt(std::int32_t position) const;
    // Positions of the marks of the paragraphs that [start, end) touches.
    std::vector<std::int32_t> ParagraphMarks(std::int32_t start, std::int32_t end) const;
    // Number of paragraphs that [start, end) touches.
    std::int32_t ParagraphCount(std::int32_t start, std::int32_t end);
    // The sentences of the paragraphs that [start, end) touches.
    std::vector<Span> SentencesIn(std::int32_t start, std::int32_t end) const;
    // The unit (character, sentence, paragraph, story) holding position; none for other units.
    std::optional<Span> UnitAt(word::WdUnits unit, std::int32_t position) const;

    const CharFormat& CharFormatAt(std::int32_t index) const;
    // The number under which the character format at index is stored: equal numbers, equal
    // formats. A file writer compares them to know which text kept its formatting.
    std::uint32_t CharFormatIdAt(std::int32_t index) const;
    void ApplyCharFormat(std::int32_t start, std::int32_t end,
                         const std::function<void(CharFormat&)>& change);
    void SetCharFormat(std::int32_t start, std::int32_t end, const CharFormat& format);
    const ParagraphFormat& ParagraphFormatAt(std::int32_t position) const;
    // The number under which the format of the paragraph mark at mark is stored.
    std::uint32_t ParagraphFormatIdOfMark(std::int32_t mark) const;
    void ApplyParagraphFormat(std::int32_t start, std::int32_t end,
                              const std::function<void(ParagraphFormat&)>& change);

    CListTable& Lists() { return m_lists; }
    // Number text of the list paragraph holding position; empty outside lists.
    std::u16string ListString(std::int32_t position);
    // Turns the list numbers of the paragraphs [start, end) touches into text.
    void ConvertNumbersToText(std::int32_t start, std::int32_t end);

    CMarkerBuffer& Markers() { return m_markers; }

    // Word's name rules: at most 40 characters, a letter first, then letters, digits and "_".
    static bool IsValidBookmarkName(std::u16string_view name);
    // Adds a bookmark, or moves the one of that name (names ignore case).
    std::shared_ptr<BookmarkEntry> AddBookmark(const std::u16string& name, std::int32_t start,
                                               std::int32_t end);
    std::shared_ptr<BookmarkEntry> FindBookmark(std::u16string_view name) const;
    void DeleteBookmark(const std::shared_ptr<BookmarkEntry>& bookmark);
    Span BookmarkSpan(const BookmarkEntry& bookmark) const;
    void SetBookmarkSpan(BookmarkEntry& bookmark, std::int32_t start, std::int32_t end);
    // Every bookmark, in no particular order.
    std::vector<std::shared_ptr<BookmarkEntry>> Bookmarks() const;
    // The bookmarks that may touch [start, end] (a superset, found without visiting them all).
    std::vector<std::shared_ptr<BookmarkEntry>> BookmarksNear(std::int32_t start, std::int32_t end);

    // Builds content: appends a paragraph (the story's first empty paragraph is replaced).
    void AppendParagraph(std::u16string_view text, ParagraphEnd end = ParagraphEnd::Paragraph,
                         const ParagraphFormat& paragraph = {}, const CharFormat& characters = {});

private:
    void DeleteSegment(std::int32_t start, std::int32_t end);
    void InsertRaw(std::int32_t position, std::u16string_view text, std::uint32_t charFormat,
                   std::uint32_t paragraphFormat);
    std::uint32_t InsertionCharFormat(std::int32_t position) const;

    CGapBuffer<char16_t> m_chars;
    CGapBuffer<std::uint32_t> m_charFormatIds;
    CGapBuffer<std::uint32_t> m_paragraphFormatIds;  // meaningful on paragraph marks
    CFormatTable<CharFormat> m_charFormats;
    CFormatTable<ParagraphFormat> m_paragraphFormats;
    CListTable m_lists;
    CMarkerBuffer m_markers;
    CBookmarkTable m_bookmarks;
    std::uint64_t m_version = 0;
    bool m_untouched = true;
};

// A span that follows edits: text inserted at its start or end stays outside it, and a
// collapsed span moves behind text inserted at its position.
class CLiveSpan {
public:
    CLiveSpan(CMarkerBuffer& markers, Span span);
    ~CLiveSpan();
    CLiveSpan(const CLiveSpan&) = delete;
    CLiveSpan& operator=(const CLiveSpan&) = delete;

    Span Get() const;
    void Set(Span span);

private:
    CMarkerBuffer& m_markers;
    CMarkerBuffer::Marker* m_start = nullptr;
    CMarkerBuffer::Marker* m_end = nullptr;
};

}  // namespace quillora::wordmodel
