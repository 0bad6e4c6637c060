/*
 * Runs ahead of a whole-document translation run by submitting the text of upcoming paragraphs to
 * a translator pool. When the run reaches a paragraph, its answer is handed to
 * CTranslationRequests. Reach first drops queued paragraphs the run has passed. FetchFrom then
 * fills the queue back up to the depth, resuming after the last paragraph it looked at. An answer
 * is handed over only when its range matches the run's start and end exactly.
 */
#include "addin/document/ParagraphPrefetch.h"

#include "addin/document/BlankText.h"
#include "addin/document/TranslationRun.h"

namespace quillora::addin {

CParagraphPrefetch::CParagraphPrefetch(int depth, TransParam& param, word::CDocument document)
    : m_depth(static_cast<std::size_t>(depth)),
      m_document(std::move(document)),
      m_pool(depth, param) {}

void CParagraphPrefetch::Reach(const word::CParagraph& paragraph, std::int32_t start,
                               std::int32_t end, CTranslationRequests& requests) {
    // Paragraphs fetched for but passed over by the run are of no more use.
    while (!m_ahead.empty() && m_ahead.front().m_range.Start() < start) {
        m_ahead.pop_front();
    }
    // A last-looked paragraph behind the run is forgotten, so scanning restarts at the reached
    // paragraph.
    if (m_lastLooked && m_lastLooked.Range().Start() < start) {
        m_lastLooked = {};
    }
    FetchFrom(paragraph);
    if (!m_ahead.empty() && m_ahead.front().m_range.Start() == start &&
        m_ahead.front().m_range.End() == end) {
        requests.Expect(std::move(m_ahead.front().m_text), std::move(m_ahead.front().m_answer));
        m_ahead.pop_front();
    }
}

void CParagraphPrefetch::FetchFrom(const word::CParagraph& reached) {
    word::CParagraph next = m_lastLooked ? m_lastLooked.Next() : reached;
    while (m_ahead.size() < m_depth && next) {
        // What the run will see there: the paragraphs it passes over are not fetched.
        const RunParagraph candidate = ReadRunParagraph(next);
        // Paragraphs already holding a translation mark, or blank ones, are stepped over without a
        // request.
        if (!CTranslationRun::HasTranslationMark(candidate.m_range) &&
            !IsBlankText(candidate.m_text)) {
            std::u16string text = candidate.m_range.Text();
            std::shared_future<TranslatorAnswer> answer = m_pool.Submit(text);
            m_ahead.push_back(Ahead{candidate.m_range, std::move(text), std::move(answer)});
        }
        m_lastLooked = next;
        next = next.Next();
    }
}

}  // namespace quillora::addin
