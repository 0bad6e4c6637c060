#pragma once

#include <optional>

#include "platform/word/Range.h"
#include "wordmodel/ModelRange.h"

namespace quillora::wordmodel {

// One paragraph, known by a marker on its paragraph mark: text inserted before the mark stays
// in the paragraph, and if the paragraph is split it stays the first part.
class CModelParagraph : public CComObject<word::Paragraph> {
public:
    CModelParagraph(com::ComPtr<CModelDocument> document, std::int32_t position);
    ~CModelParagraph() override;

    // The paragraph's span now.
    Span Get() const;

    com::HRESULT get_Range(word::Range** range) override;
    com::HRESULT Next(std::int32_t count, word::Paragraph** next) override;
    com::HRESULT Previous(std::int32_t count, word::Paragraph** previous) override;

private:
    com::ComPtr<CModelDocument> m_document;
    CMarkerBuffer::Marker* m_mark;
};

// The paragraphs of the whole document (no span: it grows with the story) or of a span.
class CModelParagraphs : public CComObject<word::Paragraphs> {
public:
    CModelParagraphs(com::ComPtr<CModelDocument> document, std::optional<Span> span);

    com::HRESULT get_Count(std::int32_t* count) override;
    com::HRESULT get_First(word::Paragraph** first) override;
    com::HRESULT get_Last(word::Paragraph** last) override;
    com::HRESULT Item(std::int32_t index, word::Paragraph** item) override;
    com::HRESULT get__NewEnum(word::ParagraphEnumerator** enumerator) override;
    com::HRESULT get_ReadingOrder(std::int32_t* order) override;
    com::HRESULT put_ReadingOrder(std::int32_t order) override;

private:
    Span Scope() const;

    com::ComPtr<CModelDocument> m_document;
    std::unique_ptr<CLiveSpan> m_span;  // null for the whole document
};

// Walks paragraphs from the first of a scope, reading each next one only when asked.
class CModelParagraphEnumerator : public CComObject<word::ParagraphEnumerator> {
public:
    CModelParagraphEnumerator(com::ComPtr<CModelDocument> document, std::int32_t first,
                              std::unique_ptr<CLiveSpan> scope);

    com::HRESULT Next(word::Paragraph** paragraph) override;

private:
    com::ComPtr<CModelDocument> m_document;
    std::int32_t m_first;
    std::unique_ptr<CLiveSpan> m_scope;  // null for the whole document
    com::ComPtr<CModelParagraph> m_current;
};

}  // namespace quillora::wordmodel
