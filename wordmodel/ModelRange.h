#pragma once

#include <optional>
#include <vector>

#include "platform/word/Range.h"
#include "wordmodel/ComObject.h"
#include "wordmodel/ModelDocument.h"
#include "wordmodel/core/Story.h"

namespace quillora::wordmodel {

// A document object tied to a span of the story that follows edits.
class CSpanHolder {
public:
    CSpanHolder(com::ComPtr<CModelDocument> document, Span span)
        : m_document(std::move(document)), m_span(m_document->Story().Markers(), span) {}

protected:
    CModelDocument& Document() const { return *m_document; }
    CStory& Story() const { return m_document->Story(); }
    Span GetSpan() const { return m_span.Get(); }
    void SetSpan(Span span) { m_span.Set(span); }
    const com::ComPtr<CModelDocument>& DocumentPtr() const { return m_document; }

private:
    com::ComPtr<CModelDocument> m_document;  // first: the span's markers live in its story
    CLiveSpan m_span;
};

// Word's Range over the model's story.
class CModelRange : public CComObject<word::Range>, private CSpanHolder {
public:
    CModelRange(com::ComPtr<CModelDocument> document, Span span)
        : CSpanHolder(std::move(document), span) {}

    com::HRESULT get_Text(std::u16string* text) override;
    com::HRESULT put_Text(const std::u16string& text) override;
    com::HRESULT get_Start(std::int32_t* start) override;
    com::HRESULT put_Start(std::int32_t start) override;
    com::HRESULT get_End(std::int32_t* end) override;
    com::HRESULT put_End(std::int32_t end) override;
    com::HRESULT SetRange(std::int32_t start, std::int32_t end) override;
    com::HRESULT get_Information(word::WdInformation type, std::int32_t* value) override;
    com::HRESULT get_Bookmarks(word::Bookmarks** bookmarks) override;
    com::HRESULT get_Paragraphs(word::Paragraphs** paragraphs) override;
    com::HRESULT get_Characters(word::Characters** characters) override;
    com::HRESULT get_Sentences(word::Sentences** sentences) override;
    com::HRESULT get_Font(word::_Font** font) override;
    com::HRESULT get_ParagraphFormat(word::_ParagraphFormat** format) override;
    com::HRESULT get_ListFormat(word::ListFormat** format) override;
    com::HRESULT Select() override;
    com::HRESULT EndOf(word::WdUnits unit, word::WdMovementType extend,
                       std::int32_t* moved) override;
    com::HRESULT MoveStart(word::WdUnits unit, std::int32_t count, std::int32_t* moved) override;
    com::HRESULT MoveEnd(word::WdUnits unit, std::int32_t count, std::int32_t* moved) override;
    com::HRESULT Collapse(word::WdCollapseDirection direction) override;
    com::HRESULT InsertParagraphAfter() override;
    com::HRESULT Delete(word::WdUnits unit, std::int32_t count, std::int32_t* deleted) override;
    com::HRESULT Next(word::WdUnits unit, std::int32_t count, word::Range** next) override;
    com::HRESULT get_Duplicate(word::Range** duplicate) override;
    com::HRESULT get_FormattedText(word::Range** text) override;
    // Takes a range of the model's only, of this document or another.
    com::HRESULT put_FormattedText(word::Range* text) override;
};

// Characters or sentences of a span, computed when asked.
template <typename I>
class CModelUnits : public CComObject<I>, private CSpanHolder {
public:
    CModelUnits(com::ComPtr<CModelDocument> document, Span span, word::WdUnits unit)
        : CSpanHolder(std::move(document), span), m_unit(unit) {}

    com::HRESULT get_Count(std::int32_t* count) override;
    com::HRESULT get_First(word::Range** first) override;
    com::HRESULT get_Last(word::Range** last) override;
    com::HRESULT Item(std::int32_t index, word::Range** item) override;

private:
    // The span the units are taken from.
    Span Extent() const;
    std::vector<Span> Sentences(Span within) const;
    // Unit number index (from 1); none past the last.
    std::optional<Span> UnitAt(std::int32_t index) const;

    word::WdUnits m_unit;
};

using CModelCharacters = CModelUnits<word::Characters>;
using CModelSentences = CModelUnits<word::Sentences>;

// Moves a boundary at position by count units; returns the new position and units moved.
std::pair<std::int32_t, std::int32_t> MoveByUnits(const CStory& story, word::WdUnits unit,
                                                  std::int32_t position, std::int32_t count);

}  // namespace quillora::wordmodel
