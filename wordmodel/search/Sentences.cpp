#include "wordmodel/search/Sentences.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

#include "wordmodel/search/CaretCodes.h"

namespace quillora::wordmodel {

namespace {

constexpr char16_t kEndOfCell = 7;

// Creating a break iterator loads ICU's rules; one per thread is kept for the thread's life.
icu::BreakIterator* SentenceIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(created) : nullptr;
    }();
    return iterator.get();
}

// Sentences of one paragraph (its mark included), offset by where the paragraph starts.
void AppendParagraphSentences(std::u16string_view text, std::size_t begin, std::size_t end,
                              std::vector<TextSpan>& sentences) {
    icu::BreakIterator* iterator = SentenceIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = iterator == nullptr
                       ? nullptr
                       : utext_openUChars(nullptr, text.data() + begin,
                                          static_cast<int64_t>(end - begin), &status);
    if (utext == nullptr || U_FAILURE(status)) {
        sentences.push_back({begin, end});  // without ICU the paragraph is one sentence
        return;
    }
    iterator->setText(utext, status);
    std::size_t previous = begin;
    for (int32_t boundary = iterator->next(); boundary != icu::BreakIterator::DONE;
         boundary = iterator->next()) {
        const std::size_t position = begin + static_cast<std::size_t>(boundary);
        if (position > previous) {
            sentences.push_back({previous, position});
            previous = position;
        }
    }
    if (previous < end) {
        sentences.push_back({previous, end});
    }
    // The iterator must not keep pointing at text it does not own.
    iterator->setText(icu::UnicodeString());
    utext_close(utext);
}

}  // namespace

std::vector<TextSpan> FindSentences(std::u16string_view text) {
    std::vector<TextSpan> sentences;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kParagraphMark || text[i] == kEndOfCell) {
            AppendParagraphSentences(text, begin, i + 1, sentences);
            begin = i + 1;
        }
    }
    if (begin < text.size()) {
        AppendParagraphSentences(text, begin, text.size(), sentences);
    }
    return sentences;
}

std::ptrdiff_t SentenceIndexAt(const std::vector<TextSpan>& sentences, std::size_t position) {
    if (sentences.empty()) {
        return -1;
    }
    const auto after = std::upper_bound(
        sentences.begin(), sentences.end(), position,
        [](std::size_t value, const TextSpan& sentence) { return value < sentence.m_end; });
    if (after == sentences.end()) {
        return static_cast<std::ptrdiff_t>(sentences.size()) - 1;
    }
    return after - sentences.begin();
}

}  // namespace quillora::wordmodel
