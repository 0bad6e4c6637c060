#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "service/Corpora.h"
#include "service/MachineTranslator.h"

namespace quillora::service {

// What one translation request asks for, checked.
struct TranslationJob {
    std::string direction;  // "en-es"
    std::string text;       // UTF-8
    std::vector<std::int64_t> termLibraries;
    std::vector<std::pair<std::int64_t, double>> memories;  // library and least similarity
};

// Turns a request into translated parts: sentences that a memory knows well enough come from
// the memory, the rest from the engine with the enabled terms enforced. The parts, joined,
// are the translation.
class CTranslationService {
public:
    // At most this many pairs of the enabled libraries are used for one request.
    static constexpr std::size_t kMaxPairsPerRequest = 20'000;

    CTranslationService(CMachineTranslator& engine, CCorpora& corpora)
        : m_engine(engine), m_corpora(corpora) {}

    // Nothing when the engine failed.
    std::optional<std::vector<std::string>> Translate(std::int64_t account,
                                                      const TranslationJob& job);

private:
    std::vector<Pair> PairsOf(std::int64_t account, std::int64_t library, std::int64_t type,
                              const std::string& direction);

    CMachineTranslator& m_engine;
    CCorpora& m_corpora;
};

// A text's white space at either end, apart from what lies between.
struct TextEdges {
    std::string leading;
    std::string inner;
    // The white space after the inner text up to the first line break: a paragraph's text comes
    // with its paragraph mark, and a translation that carried it would make the client's new
    // paragraph two; the spaces a part of a paragraph ends with stay, for the part after it.
    std::string trailing;
};
TextEdges SplitEdges(const std::string& text);

// The text cut after each sentence end, the white space that follows kept with the sentence.
std::vector<std::string> SplitSentences(const std::string& text);

// The text as pieces, every occurrence of a term's source (longest first, whole words where a
// term begins or ends with a letter or digit, also with its first letter capitalised) a
// protected piece; targets receives each protected piece's target in order.
std::vector<TextPiece> ProtectTerms(const std::string& text, const std::vector<Pair>& terms,
                                    std::vector<std::string>& targets);

}  // namespace quillora::service
