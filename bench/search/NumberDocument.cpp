/*
 * Makes benchmark text and a reference count for it: MakeNumberStory builds a repeatable story of
 * lowercase words, each followed by a digit run, cut into paragraphs, and IcuRegexDigitScan counts
 * the digit runs ICU's regex finds in that story.
 */
#include "NumberDocument.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <random>

namespace quillora::bench {

std::u16string MakeNumberStory(std::size_t characterCount, std::size_t numberCount) {
    // The fixed seed makes each call produce the same story, so timings compare like with like.
    std::mt19937 random(20181225);
    std::uniform_int_distribution<int> letters(3, 6);
    std::uniform_int_distribution<int> digits(1, 5);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> digit(0, 9);
    std::u16string story;
    story.reserve(characterCount);
    std::size_t lineLength = 0;
    const auto appendWord = [&] {
        const int length = letters(random);
        for (int i = 0; i < length; ++i) {
            story.push_back(static_cast<char16_t>(u'a' + letter(random)));
        }
        lineLength += static_cast<std::size_t>(length);
    };
    const auto appendSeparator = [&] {
        // A line longer than 80 characters ends in a paragraph mark instead of a space, and the
        // count starts again.
        story.push_back(lineLength > 80 ? u'\r' : u' ');
        lineLength = lineLength > 80 ? 0 : lineLength + 1;
    };
    for (std::size_t n = 0; n < numberCount; ++n) {
        appendWord();
        appendSeparator();
        const int length = digits(random);
        for (int i = 0; i < length; ++i) {
            story.push_back(static_cast<char16_t>(u'0' + digit(random)));
        }
        lineLength += static_cast<std::size_t>(length);
        appendSeparator();
    }
    while (story.size() < characterCount) {
        appendWord();
        appendSeparator();
    }
    // The story is cut to characterCount - 1 so that the final mark lands exactly at
    // characterCount, which must be at least 1; pairs that ran past the limit lose their tail.
    story.resize(characterCount - 1);
    story.push_back(u'\r');  // a story always ends with a paragraph mark
    return story;
}

std::size_t IcuRegexDigitScan(const std::u16string& story) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(u"[0-9]+", 0, status);
    UText* text =
        utext_openUChars(nullptr, story.data(), static_cast<int64_t>(story.size()), &status);
    matcher.reset(text);
    std::size_t hits = 0;
    while (U_SUCCESS(status) && matcher.find(status)) {
        ++hits;
    }
    utext_close(text);
    // Any ICU failure gives 0 hits.
    return U_SUCCESS(status) ? hits : 0;
}

}  // namespace quillora::bench
