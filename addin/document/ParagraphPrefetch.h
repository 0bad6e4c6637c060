#pragma once

#include <deque>
#include <future>
#include <string>

#include "addin/document/TranslationRequests.h"
#include "addin/document/TranslatorPool.h"
#include "platform/word/Wrappers.h"

struct TransParam;

namespace quillora::addin {

// Keeps requests in flight for the paragraphs a whole-document run will translate next, each
// on a translator of its own, and hands the run the answer of the paragraph it reaches. It only
// reads the document. The run stays the judge of what it translates: an answer is used only
// when the paragraph's request is for exactly the text fetched, anything else is asked there
// and then, and answers the run never takes are discarded with the prefetch.
class CParagraphPrefetch {
public:
    // Up to `depth` requests in flight (at least 2; one at a time needs no prefetch).
    CParagraphPrefetch(int depth, TransParam& param, word::CDocument document);

    // The run reached `paragraph`, which it is about to translate as [start, end): fetch
    // ahead from it on, and hand its answer, if it was fetched, to `requests`.
    void Reach(const word::CParagraph& paragraph, std::int32_t start, std::int32_t end,
               CTranslationRequests& requests);

private:
    // A paragraph fetched ahead: where it stands (a range follows the run's edits), the text
    // asked for and the answer to come.
    struct Ahead {
        word::CRange m_range;
        std::u16string m_text;
        std::shared_future<TranslatorAnswer> m_answer;
    };

    // Sends requests for the next paragraphs the run will translate until `depth` are out.
    void FetchFrom(const word::CParagraph& reached);

    std::size_t m_depth;
    word::CDocument m_document;
    std::deque<Ahead> m_ahead;      // in document order
    word::CParagraph m_lastLooked;  // the last paragraph looked at ahead; empty: none yet
    CTranslatorPool m_pool;         // last: its answers in flight go before the ranges they are for
};

}  // namespace quillora::addin
