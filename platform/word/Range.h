#pragma once

#include <string>

#include "platform/com/Unknown.h"
#include "platform/word/Formatting.h"
#include "platform/word/WordResult.h"
#include "platform/word/WordTypes.h"

namespace quillora::word {

class Bookmarks;
class Characters;
class Paragraphs;
class Sentences;

// A contiguous span [Start, End) of a document's story. A range follows edits made elsewhere.
class Range : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("476C99E6-9121-409F-A382-1149FB56B6FF");

    // The text: a paragraph mark reads "\r", a line break 11, an end-of-cell mark 7.
    virtual HRESULT get_Text(std::u16string* text) = 0;
    // Replaces the text; the range then covers the new text.
    virtual HRESULT put_Text(const std::u16string& text) = 0;
    virtual HRESULT get_Start(std::int32_t* start) = 0;
    virtual HRESULT put_Start(std::int32_t start) = 0;
    virtual HRESULT get_End(std::int32_t* end) = 0;
    virtual HRESULT put_End(std::int32_t end) = 0;
    virtual HRESULT SetRange(std::int32_t start, std::int32_t end) = 0;
    // wdWithInTable gives wdTrue when the range starts inside a table.
    virtual HRESULT get_Information(WdInformation type, std::int32_t* value) = 0;
    // Bookmarks that overlap the range (or, for a collapsed range, contain its position).
    virtual HRESULT get_Bookmarks(Bookmarks** bookmarks) = 0;
    virtual HRESULT get_Paragraphs(Paragraphs** paragraphs) = 0;
    virtual HRESULT get_Characters(Characters** characters) = 0;
    virtual HRESULT get_Sentences(Sentences** sentences) = 0;
    virtual HRESULT get_Font(_Font** font) = 0;
    virtual HRESULT get_ParagraphFormat(_ParagraphFormat** format) = 0;
    virtual HRESULT get_ListFormat(ListFormat** format) = 0;
    // Makes the selection cover this range.
    virtual HRESULT Select() = 0;
    // Moves (wdMove: collapses) or extends the end to the end of the unit; moved characters out.
    virtual HRESULT EndOf(WdUnits unit, WdMovementType extend, std::int32_t* moved) = 0;
    // Moves the start or the end by count units (negative: backwards); units moved out.
    virtual HRESULT MoveStart(WdUnits unit, std::int32_t count, std::int32_t* moved) = 0;
    virtual HRESULT MoveEnd(WdUnits unit, std::int32_t count, std::int32_t* moved) = 0;
    virtual HRESULT Collapse(WdCollapseDirection direction) = 0;
    // Inserts a paragraph mark at the end; the range expands to include the new paragraph.
    virtual HRESULT InsertParagraphAfter() = 0;
    // Deletes the range, or count units after a collapsed range; units deleted out.
    virtual HRESULT Delete(WdUnits unit, std::int32_t count, std::int32_t* deleted) = 0;
    // The count-th unit after the range; null when there is none.
    virtual HRESULT Next(WdUnits unit, std::int32_t count, Range** next) = 0;
    // A new range over the same span.
    virtual HRESULT get_Duplicate(Range** duplicate) = 0;
    // The text with its formatting: a range over the same span, to be given to a put.
    virtual HRESULT get_FormattedText(Range** text) = 0;
    // Replaces the range with a copy of another range (of any document) with its character and
    // paragraph formatting, lists and the bookmarks inside it; the range then covers the copy.
    virtual HRESULT put_FormattedText(Range* text) = 0;

protected:
    ~Range() = default;
};

// A collection of one-unit ranges (characters or sentences), numbered from 1.
class RangeUnits : public com::IUnknown {
public:
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_First(Range** first) = 0;
    virtual HRESULT get_Last(Range** last) = 0;
    virtual HRESULT Item(std::int32_t index, Range** item) = 0;

protected:
    ~RangeUnits() = default;
};

// The characters of a range.
class Characters : public RangeUnits {
public:
    static constexpr com::IID kIid = com::GuidLiteral("F21AE7DB-D034-4ACF-8884-1D5D0ECF3C20");

protected:
    ~Characters() = default;
};

// The sentences of a document or range.
class Sentences : public RangeUnits {
public:
    static constexpr com::IID kIid = com::GuidLiteral("7D2651B8-149C-41A9-91C8-91088EFA4361");

protected:
    ~Sentences() = default;
};

// One paragraph; it stays the same paragraph while text is edited around it.
class Paragraph : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("4FE30E74-AA89-4788-BBC1-0D0CC7EB2F19");

    // The paragraph's text including its mark.
    virtual HRESULT get_Range(Range** range) = 0;
    // The count-th paragraph after or before this one; null when there is none.
    virtual HRESULT Next(std::int32_t count, Paragraph** next) = 0;
    virtual HRESULT Previous(std::int32_t count, Paragraph** previous) = 0;

protected:
    ~Paragraph() = default;
};

// Walks paragraphs in document order; it reads the paragraph after the current one only when
// asked, so paragraphs inserted after the current one are walked too.
class ParagraphEnumerator : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("623BC62C-7FB3-4158-B47D-96A82588EF20");

    // The next paragraph, or S_FALSE and null when the walk is over.
    virtual HRESULT Next(Paragraph** paragraph) = 0;

protected:
    ~ParagraphEnumerator() = default;
};

// The paragraphs of a document or range.
class Paragraphs : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("E21F928F-2910-4267-85C0-83221E43B404");

    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_First(Paragraph** first) = 0;
    virtual HRESULT get_Last(Paragraph** last) = 0;
    // Paragraph number index, from 1.
    virtual HRESULT Item(std::int32_t index, Paragraph** item) = 0;
    virtual HRESULT get__NewEnum(ParagraphEnumerator** enumerator) = 0;
    // Reading order of every paragraph of the collection (a WdReadingOrder).
    virtual HRESULT get_ReadingOrder(std::int32_t* order) = 0;
    virtual HRESULT put_ReadingOrder(std::int32_t order) = 0;

protected:
    ~Paragraphs() = default;
};

}  // namespace quillora::word
