#include "addin/document/PairMarks.h"

#include <algorithm>

#include "platform/text/Format.h"

namespace quillora::addin {

namespace {

// The counter bookmark, added collapsed at the document's start when it is missing.
word::CBookmark CounterMark(const word::CDocument& document, bool& added) {
    const word::CBookmarks bookmarks = document.Bookmarks();
    const std::u16string name(kPairCounterName);
    added = !bookmarks.Exists(name);
    if (added) {
        return bookmarks.Add(name, document.Range(0, 0));
    }
    return bookmarks.Item(name);
}

}  // namespace

bool IsSourceMark(std::u16string_view name) {
    return name.starts_with(kSourcePrefix);
}

bool IsTranslationMark(std::u16string_view name) {
    return name.starts_with(kTranslationPrefix);
}

bool PartnerName(std::u16string_view name, std::u16string& partner) {
    partner.clear();
    if (IsSourceMark(name)) {
        partner =
            std::u16string(kTranslationPrefix) + std::u16string(name.substr(kSourcePrefix.size()));
        return true;
    }
    if (IsTranslationMark(name)) {
        partner =
            std::u16string(kSourcePrefix) + std::u16string(name.substr(kTranslationPrefix.size()));
        return true;
    }
    return false;
}

void PairContext::ReadPairNumber(const word::CDocument& document) {
    bool added = false;
    const word::CBookmark counter = CounterMark(document, added);
    m_lastNumber = added ? 0 : counter.Start();
    m_bookmarks = document.Bookmarks();
}

void PairContext::WritePairNumber(const word::CDocument& document) const {
    bool added = false;
    const word::CBookmark counter = CounterMark(document, added);
    // A counter added just now stands at 0, whatever number was to be stored. A position cannot
    // lie past the story's end; NextPairNames passes over numbers still in use instead.
    if (!added) {
        const std::int32_t position = std::min(m_lastNumber, document.Content().End());
        if (position >= counter.End()) {
            counter.SetEnd(position);
            counter.SetStart(position);
        } else {
            counter.SetStart(position);
            counter.SetEnd(position);
        }
    }
}

void PairContext::NextPairNames(std::u16string& sourceName, std::u16string& translationName) {
    // A counter moved back by edits (or by hand) must not hand out a number a pair still uses:
    // adding a mark under a used name would move that pair's mark.
    do {
        ++m_lastNumber;
        sourceName = text::Format(u"%s%d", std::u16string(kSourcePrefix), m_lastNumber);
        translationName = text::Format(u"%s%d", std::u16string(kTranslationPrefix), m_lastNumber);
    } while (m_bookmarks &&
             (m_bookmarks.Exists(sourceName) || m_bookmarks.Exists(translationName)));
}

int PairContext::CollectSourceSpans(const word::CBookmarks& bookmarks) {
    int appended = 0;
    for (const word::CBookmark& mark : ListBookmarks(bookmarks)) {
        if (IsSourceMark(mark.Name())) {
            m_sourceSpans.push_back({mark.Start(), mark.End(), mark});
            ++appended;
        }
    }
    return appended;
}

std::vector<SourceSpan> PairContext::OverlappingSpans(std::int32_t start, std::int32_t end) const {
    std::vector<SourceSpan> overlapping;
    for (const SourceSpan& span : m_sourceSpans) {
        if (std::max(span.start, start) < std::min(span.end, end)) {
            overlapping.push_back(span);
        }
    }
    return overlapping;
}

std::vector<word::CBookmark> ListBookmarks(const word::CBookmarks& bookmarks) {
    std::vector<word::CBookmark> list;
    const word::CBookmarkEnumerator walk = bookmarks.NewEnum();
    for (word::CBookmark mark = walk.Next(); mark; mark = walk.Next()) {
        list.push_back(mark);
    }
    return list;
}

}  // namespace quillora::addin
