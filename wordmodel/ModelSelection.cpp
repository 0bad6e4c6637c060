#include "wordmodel/ModelSelection.h"

#include <algorithm>

#include "wordmodel/ModelFind.h"
#include "wordmodel/ModelFormatting.h"
#include "wordmodel/ModelParagraphs.h"
#include "wordmodel/ModelRange.h"

namespace quillora::wordmodel {

com::HRESULT CModelSelection::get_Type(std::int32_t* type) {
    switch (m_document->GetSelectedObject()) {
        case SelectedObject::Frame:
            return Output(type, word::wdSelectionFrame);
        case SelectedObject::Shape:
            return Output(type, word::wdSelectionShape);
        case SelectedObject::Block:
        case SelectedObject::None:
            break;
    }
    const Span span = m_document->SelectionSpan();
    if (span.m_start == span.m_end) {
        return Output(type, word::wdSelectionIP);
    }
    // An inline picture stands in the text as one character 1; selected alone it is a shape.
    if (span.m_end - span.m_start == 1 && m_document->Story().At(span.m_start) == kInlineShape) {
        return Output(type, word::wdSelectionInlineShape);
    }
    return Output(type, m_document->GetSelectedObject() == SelectedObject::Block
                            ? word::wdSelectionBlock
                            : word::wdSelectionNormal);
}

com::HRESULT CModelSelection::get_Start(std::int32_t* start) {
    return Output(start, m_document->SelectionSpan().m_start);
}

com::HRESULT CModelSelection::put_Start(std::int32_t start) {
    start = std::clamp(start, 0, m_document->Story().Length());
    m_document->SetSelection({start, std::max(start, m_document->SelectionSpan().m_end)});
    return com::S_OK;
}

com::HRESULT CModelSelection::get_End(std::int32_t* end) {
    return Output(end, m_document->SelectionSpan().m_end);
}

com::HRESULT CModelSelection::put_End(std::int32_t end) {
    end = std::clamp(end, 0, m_document->Story().Length());
    m_document->SetSelection({std::min(end, m_document->SelectionSpan().m_start), end});
    return com::S_OK;
}

com::HRESULT CModelSelection::SetRange(std::int32_t start, std::int32_t end) {
    const std::int32_t length = m_document->Story().Length();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    m_document->SetSelection({std::min(start, end), std::max(start, end)});
    return com::S_OK;
}

com::HRESULT CModelSelection::get_Range(word::Range** range) {
    return HandOut(m_document->MakeRange(m_document->SelectionSpan()), range);
}

com::HRESULT CModelSelection::get_Text(std::u16string* text) {
    const Span span = m_document->SelectionSpan();
    return Output(text, m_document->Story().Text(span.m_start, span.m_end));
}

com::HRESULT CModelSelection::get_Find(word::Find** find) {
    return HandOut(MakeObject<CModelFind>(m_document), find);
}

com::HRESULT CModelSelection::get_Font(word::_Font** font) {
    return HandOut(MakeObject<CModelFont>(m_document, m_document->SelectionSpan()), font);
}

com::HRESULT CModelSelection::get_Paragraphs(word::Paragraphs** paragraphs) {
    return HandOut(MakeObject<CModelParagraphs>(m_document, m_document->SelectionSpan()),
                   paragraphs);
}

com::HRESULT CModelSelection::get_ParagraphFormat(word::_ParagraphFormat** format) {
    return HandOut(MakeObject<CModelParagraphFormat>(m_document, m_document->SelectionSpan()),
                   format);
}

com::HRESULT CModelSelection::CopyFormat() {
    m_document->CopiedFormat() =
        m_document->Story().CharFormatAt(m_document->SelectionSpan().m_start);
    return com::S_OK;
}

com::HRESULT CModelSelection::PasteFormat() {
    const auto& copied = m_document->CopiedFormat();
    if (copied) {
        const Span span = m_document->SelectionSpan();
        m_document->Story().SetCharFormat(span.m_start, span.m_end, *copied);
    }
    return com::S_OK;
}

}  // namespace quillora::wordmodel
