#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word/Wrappers.h"

// The bookmarks that pair a source text with its translation inside a document, and the pair
// counter. Documents saved by earlier versions carry these names, so they never change.
namespace quillora::addin {

inline constexpr std::u16string_view kSourcePrefix = u"TRF_";
inline constexpr std::u16string_view kTranslationPrefix = u"TRT_";
inline constexpr std::u16string_view kPairCounterName = u"TRB_ID";

bool IsSourceMark(std::u16string_view name);
bool IsTranslationMark(std::u16string_view name);
// The other mark of a pair; false (and an empty partner) for a name that is no mark.
bool PartnerName(std::u16string_view name, std::u16string& partner);

// One span of marked source text in the paragraph being translated.
struct SourceSpan {
    std::int32_t start = 0;
    std::int32_t end = 0;
    word::CBookmark mark;
};

// The working record of one paragraph being translated: the pair counter and the source marks
// the paragraph already holds.
class PairContext {
public:
    // lastNumber := the document's pair counter (a missing counter is added at 0).
    void ReadPairNumber(const word::CDocument& document);
    // Stores lastNumber as the document's pair counter.
    void WritePairNumber(const word::CDocument& document) const;
    // Takes the next pair number no mark of the document uses and gives its two marks' names.
    void NextPairNames(std::u16string& sourceName, std::u16string& translationName);
    // Appends every source mark of `bookmarks`, in their order; how many were appended.
    int CollectSourceSpans(const word::CBookmarks& bookmarks);
    // The collected spans that strictly overlap [start, end), in collected order.
    std::vector<SourceSpan> OverlappingSpans(std::int32_t start, std::int32_t end) const;

    int LastNumber() const { return m_lastNumber; }

private:
    int m_lastNumber = 0;
    word::CBookmarks m_bookmarks;  // the document's, to pass over numbers still in use
    std::vector<SourceSpan> m_sourceSpans;
};

// Every bookmark of `bookmarks` in the collection's order, taken before any is changed.
std::vector<word::CBookmark> ListBookmarks(const word::CBookmarks& bookmarks);

}  // namespace quillora::addin
