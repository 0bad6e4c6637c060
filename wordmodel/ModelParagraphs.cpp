#include "wordmodel/ModelParagraphs.h"

#include "wordmodel/ModelErrors.h"
#include "wordmodel/ModelFormatting.h"

namespace quillora::wordmodel {

CModelParagraph::CModelParagraph(com::ComPtr<CModelDocument> document, std::int32_t position)
    : m_document(std::move(document)) {
    CStory& story = m_document->Story();
    m_mark = story.Markers().Create(story.ParagraphAt(position).m_end - 1, Gravity::Before);
}

CModelParagraph::~CModelParagraph() {
    m_document->Story().Markers().Release(m_mark);
}

Span CModelParagraph::Get() const {
    CStory& story = m_document->Story();
    return story.ParagraphAt(story.Markers().Position(m_mark));
}

com::HRESULT CModelParagraph::get_Range(word::Range** range) {
    return HandOut(m_document->MakeRange(Get()), range);
}

com::HRESULT CModelParagraph::Next(std::int32_t count, word::Paragraph** next) {
    const CStory& story = m_document->Story();
    Span paragraph = Get();
    for (; count > 0; --count) {
        if (paragraph.m_end >= story.Length()) {
            return Output(next, nullptr);
        }
        paragraph = story.ParagraphAt(paragraph.m_end);
    }
    return HandOut(MakeObject<CModelParagraph>(m_document, paragraph.m_start), next);
}

com::HRESULT CModelParagraph::Previous(std::int32_t count, word::Paragraph** previous) {
    const CStory& story = m_document->Story();
    Span paragraph = Get();
    for (; count > 0; --count) {
        if (paragraph.m_start == 0) {
            return Output(previous, nullptr);
        }
        paragraph = story.ParagraphAt(paragraph.m_start - 1);
    }
    return HandOut(MakeObject<CModelParagraph>(m_document, paragraph.m_start), previous);
}

CModelParagraphs::CModelParagraphs(com::ComPtr<CModelDocument> document, std::optional<Span> span)
    : m_document(std::move(document)) {
    if (span) {
        m_span = std::make_unique<CLiveSpan>(m_document->Story().Markers(), *span);
    }
}

Span CModelParagraphs::Scope() const {
    return m_span ? m_span->Get() : Span{0, m_document->Story().Length()};
}

com::HRESULT CModelParagraphs::get_Count(std::int32_t* count) {
    const Span scope = Scope();
    return Output(count, m_document->Story().ParagraphCount(scope.m_start, scope.m_end));
}

com::HRESULT CModelParagraphs::get_First(word::Paragraph** first) {
    return HandOut(MakeObject<CModelParagraph>(m_document, Scope().m_start), first);
}

com::HRESULT CModelParagraphs::get_Last(word::Paragraph** last) {
    const Span scope = Scope();
    return HandOut(
        MakeObject<CModelParagraph>(m_document, std::max(scope.m_start, scope.m_end - 1)), last);
}

com::HRESULT CModelParagraphs::Item(std::int32_t index, word::Paragraph** item) {
    const Span scope = Scope();
    const CStory& story = m_document->Story();
    if (index < 1) {
        return kErrorNoSuchMember;
    }
    Span paragraph = story.ParagraphAt(scope.m_start);
    for (std::int32_t i = 1; i < index; ++i) {
        if (paragraph.m_end >= std::max(scope.m_end, scope.m_start + 1) ||
            paragraph.m_end >= story.Length()) {
            return kErrorNoSuchMember;
        }
        paragraph = story.ParagraphAt(paragraph.m_end);
    }
    return HandOut(MakeObject<CModelParagraph>(m_document, paragraph.m_start), item);
}

com::HRESULT CModelParagraphs::get__NewEnum(word::ParagraphEnumerator** enumerator) {
    std::unique_ptr<CLiveSpan> scope;
    if (m_span) {
        scope = std::make_unique<CLiveSpan>(m_document->Story().Markers(), m_span->Get());
    }
    return HandOut(
        MakeObject<CModelParagraphEnumerator>(m_document, Scope().m_start, std::move(scope)),
        enumerator);
}

com::HRESULT CModelParagraphs::get_ReadingOrder(std::int32_t* order) {
    return Output(order, ReadingOrderOf(m_document->Story(), Scope()));
}

com::HRESULT CModelParagraphs::put_ReadingOrder(std::int32_t order) {
    return SetReadingOrder(m_document->Story(), Scope(), order);
}

CModelParagraphEnumerator::CModelParagraphEnumerator(com::ComPtr<CModelDocument> document,
                                                     std::int32_t first,
                                                     std::unique_ptr<CLiveSpan> scope)
    : m_document(std::move(document)), m_first(first), m_scope(std::move(scope)) {}

com::HRESULT CModelParagraphEnumerator::Next(word::Paragraph** paragraph) {
    if (paragraph == nullptr) {
        return com::E_POINTER;
    }
    *paragraph = nullptr;
    const CStory& story = m_document->Story();
    std::int32_t start = m_first;
    if (m_current) {
        // The paragraph after the current one as it stands now, edits included.
        start = m_current->Get().m_end;
        const Span scope = m_scope ? m_scope->Get() : Span{0, story.Length()};
        if (start >= story.Length() || start >= std::max(scope.m_end, scope.m_start + 1)) {
            return com::S_FALSE;
        }
    }
    m_current = MakeObject<CModelParagraph>(m_document, start);
    return HandOut(m_current, paragraph);
}

}  // namespace quillora::wordmodel
