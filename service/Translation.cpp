/*
 * Builds a translation from translation memories and the machine engine. Translate separates the
 * text's edge white space, splits the rest into sentences, looks each one up in the enabled
 * memories with Recall, and batches runs of unrecalled sentences so the engine sees them together.
 * Before each batch goes out, ProtectTerms marks term occurrences so the engine is given their
 * targets. The output parts keep the source's order and its edge white space.
 */
#include "service/Translation.h"

#include <algorithm>
#include <cctype>

#include "service/Similarity.h"
#include "service/Utf8.h"

namespace quillora::service {
namespace {

bool IsSentenceEnd(char32_t c) {
    return c == U'.' || c == U'!' || c == U'?' || c == U'\u3002' || c == U'\uFF01' ||
           c == U'\uFF1F';
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u3000';
}

// The vertical tab counts here but not in IsSpace, so edge trimming removes it while sentence
// splitting and Recall's trimming do not.
bool IsLineBreak(char32_t c) {
    return c == U'\r' || c == U'\n' || c == U'\v';
}

bool IsEdgeSpace(char32_t c) {
    return IsSpace(c) || IsLineBreak(c);
}

enum class Edge { Leading, Trailing };

// Works on code points so that trimming U+3000 removes all of its bytes at once.
std::string WithoutEdgeSpace(const std::string& text, Edge edge) {
    std::u32string points = DecodeUtf8(text);
    if (edge == Edge::Leading) {
        const auto first = std::find_if_not(points.begin(), points.end(), IsEdgeSpace);
        points.erase(points.begin(), first);
    } else {
        while (!points.empty() && IsEdgeSpace(points.back())) {
            points.pop_back();
        }
    }
    return EncodeUtf8(points);
}

bool IsWordByte(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// True when the source text at [begin, end) is not part of a longer word.
bool StandsAlone(const std::string& text, std::size_t begin, std::size_t end,
                 const std::string& term) {
    // The word check applies only at an end of the term that is itself a word byte: "cat" does not
    // match inside "concat", while a term starting with "." may follow a letter.
    if (IsWordByte(term.front()) && begin > 0 && IsWordByte(text[begin - 1])) {
        return false;
    }
    return !(IsWordByte(term.back()) && end < text.size() && IsWordByte(text[end]));
}

// The text with its first letter upper-case when that letter is a lower-case ASCII one.
std::string Capitalised(std::string text) {
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    return text;
}

// Only trailing white space is removed, so a sentence compares without the space SplitSentences
// keeps after its end.
std::u32string Trimmed(const std::string& sentence) {
    std::u32string text = DecodeUtf8(sentence);
    while (!text.empty() && IsSpace(text.back())) {
        text.pop_back();
    }
    return text;
}

struct Memory {
    std::u32string source;
    std::string target;
    // The least similarity of the memory library the entry came from.
    double least = 0;
};

// The stored translation of the best memory entry that is similar enough, with the sentence's
// trailing white space.
std::optional<std::string> Recall(const std::string& sentence, const std::vector<Memory>& memory) {
    const std::u32string text = Trimmed(sentence);
    const Memory* best = nullptr;
    double bestScore = -1;
    for (const Memory& entry : memory) {
        // The score can reach at most the ratio of the lengths; skip what cannot compete.
        const double longer = static_cast<double>(std::max(text.size(), entry.source.size()));
        // Edit distance is at least the length difference, so similarity cannot exceed shorter
        // over longer: a 10-character sentence against a 20-character entry is bounded by 0.5 and
        // skipped when its library asks for 0.8.
        const double bound =
            longer == 0 ? 1.0
                        : static_cast<double>(std::min(text.size(), entry.source.size())) / longer;
        if (bound < entry.least || bound <= bestScore) {
            continue;
        }
        const double score = Similarity(text, entry.source);
        // Strictly greater, so among equal scores the earliest entry wins.
        if (score >= entry.least && score > bestScore) {
            best = &entry;
            bestScore = score;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    // Trimming removed only trailing characters, so the trimmed text's byte length is where the
    // sentence's own trailing white space begins.
    const std::size_t kept = EncodeUtf8(text).size();
    return best->target + sentence.substr(kept);
}

}  // namespace

// "  Hello \n" gives leading "  ", inner "Hello" and trailing " ", dropping the line break and all
// after it; text that is all white space becomes leading only.
TextEdges SplitEdges(const std::string& text) {
    const std::u32string points = DecodeUtf8(text);
    std::size_t begin = 0;
    while (begin < points.size() && IsEdgeSpace(points[begin])) {
        ++begin;
    }
    std::size_t end = points.size();
    while (end > begin && IsEdgeSpace(points[end - 1])) {
        --end;
    }
    std::size_t kept = end;
    while (kept < points.size() && !IsLineBreak(points[kept])) {
        ++kept;
    }
    return {EncodeUtf8(points.substr(0, begin)), EncodeUtf8(points.substr(begin, end - begin)),
            EncodeUtf8(points.substr(end, kept - end))};
}

std::vector<std::string> SplitSentences(const std::string& text) {
    std::vector<std::string> sentences;
    const std::u32string points = DecodeUtf8(text);
    std::u32string current;
    for (std::size_t i = 0; i < points.size(); ++i) {
        current += points[i];
        // A mark ends a sentence at the end of the text, before white space, or always when above
        // U+3000 (the full-width forms); so "3.5" stays whole and "Hi. Bye." gives "Hi. " and
        // "Bye.".
        const bool endsHere =
            IsSentenceEnd(points[i]) &&
            (i + 1 == points.size() || IsSpace(points[i + 1]) || points[i] > U'\u3000');
        if (!endsHere) {
            continue;
        }
        while (i + 1 < points.size() && IsSpace(points[i + 1])) {
            current += points[++i];
        }
        sentences.push_back(EncodeUtf8(current));
        current.clear();
    }
    // Text after the last sentence end is kept as a final sentence.
    if (!current.empty()) {
        sentences.push_back(EncodeUtf8(current));
    }
    return sentences;
}

std::vector<TextPiece> ProtectTerms(const std::string& text, const std::vector<Pair>& terms,
                                    std::vector<std::string>& targets) {
    // A term also matches with its first letter capitalised, as at the start of a sentence,
    // and then its target is capitalised too.
    std::vector<Pair> variants;
    for (const Pair& term : terms) {
        // Empty sources are skipped, since StandsAlone reads a term's first and last byte.
        if (term.source.empty()) {
            continue;
        }
        variants.push_back(term);
        if (Pair capitalised{Capitalised(term.source), Capitalised(term.target)};
            capitalised.source != term.source) {
            variants.push_back(std::move(capitalised));
        }
    }
    // Pointers are taken only once variants is complete, so no later push_back can move what they
    // point to; the stable sort keeps the given order among equal lengths.
    std::vector<const Pair*> byLength;
    for (const Pair& variant : variants) {
        byLength.push_back(&variant);
    }
    std::stable_sort(byLength.begin(), byLength.end(), [](const Pair* a, const Pair* b) {
        return a->source.size() > b->source.size();
    });
    // Which term, if any, claims each byte; longer terms claim first.
    std::vector<const Pair*> claimed(text.size(), nullptr);
    std::vector<bool> starts(text.size(), false);
    for (const Pair* term : byLength) {
        for (std::size_t at = text.find(term->source); at != std::string::npos;
             at = text.find(term->source, at + 1)) {
            const std::size_t end = at + term->source.size();
            if (!StandsAlone(text, at, end, term->source) ||
                std::any_of(claimed.begin() + static_cast<std::ptrdiff_t>(at),
                            claimed.begin() + static_cast<std::ptrdiff_t>(end),
                            [](const Pair* owner) { return owner != nullptr; })) {
                continue;
            }
            std::fill(claimed.begin() + static_cast<std::ptrdiff_t>(at),
                      claimed.begin() + static_cast<std::ptrdiff_t>(end), term);
            starts[at] = true;
        }
    }
    std::vector<TextPiece> pieces;
    for (std::size_t i = 0; i < text.size();) {
        // Protected pieces and targets line up one to one in text order; bytes outside any term
        // gather into one plain piece until the next term.
        if (claimed[i] != nullptr && starts[i]) {
            pieces.push_back({claimed[i]->source, true});
            targets.push_back(claimed[i]->target);
            i += claimed[i]->source.size();
            continue;
        }
        if (pieces.empty() || pieces.back().isTerm) {
            pieces.push_back({std::string(), false});
        }
        pieces.back().text += text[i++];
    }
    return pieces;
}

std::vector<Pair> CTranslationService::PairsOf(std::int64_t account, std::int64_t library,
                                               std::int64_t type, const std::string& direction) {
    const std::optional<Library> found = m_corpora.Find(account, library);
    // Another account's library, a library of another kind or direction: not this request's.
    if (!found || found->lasType != type || found->srcLang + "-" + found->tgtLang != direction) {
        return {};
    }
    return m_corpora.Pairs(account, library);
}

std::optional<std::vector<std::string>> CTranslationService::Translate(std::int64_t account,
                                                                       const TranslationJob& job) {
    // The cap counts pairs over all term libraries together, in the order the request lists them;
    // later pairs are dropped.
    std::vector<Pair> terms;
    for (std::int64_t library : job.termLibraries) {
        for (Pair& pair : PairsOf(account, library, kTermLibraryType, job.direction)) {
            if (terms.size() < kMaxPairsPerRequest) {
                terms.push_back(std::move(pair));
            }
        }
    }
    std::vector<Memory> memory;
    for (const auto& [library, least] : job.memories) {
        for (Pair& pair : PairsOf(account, library, kMemoryType, job.direction)) {
            if (memory.size() < kMaxPairsPerRequest) {
                // Memory sources are trimmed once here, since Recall compares them with trimmed
                // sentences.
                memory.push_back({Trimmed(pair.source), std::move(pair.target), least});
            }
        }
    }

    const TextEdges edges = SplitEdges(job.text);
    std::vector<std::string> parts;
    std::string unknown;  // sentences no memory knows, translated together for context
    // Sending the gathered unrecalled sentences before each recalled one keeps the parts in source
    // order; an engine failure at any point fails the whole request.
    const auto flush = [&]() -> bool {
        if (unknown.empty()) {
            return true;
        }
        std::vector<std::string> targets;
        const std::vector<TextPiece> pieces = ProtectTerms(unknown, terms, targets);
        std::optional<std::string> translated = m_engine.Translate(job.direction, pieces, targets);
        if (!translated) {
            return false;
        }
        parts.push_back(std::move(*translated));
        unknown.clear();
        return true;
    };
    for (const std::string& sentence : SplitSentences(edges.inner)) {
        std::optional<std::string> recalled =
            memory.empty() ? std::nullopt : Recall(sentence, memory);
        if (!recalled) {
            unknown += sentence;
            continue;
        }
        if (!flush()) {
            return std::nullopt;
        }
        parts.push_back(std::move(*recalled));
    }
    if (!flush()) {
        return std::nullopt;
    }
    // The engine's own white space at the edges gives way to the source's.
    if (parts.empty()) {
        // Empty inner text still yields one part, so the source's edge white space comes back.
        parts.emplace_back();
    }
    parts.front() = edges.leading + WithoutEdgeSpace(parts.front(), Edge::Leading);
    parts.back() = WithoutEdgeSpace(parts.back(), Edge::Trailing) + edges.trailing;
    return parts;
}

}  // namespace quillora::service
