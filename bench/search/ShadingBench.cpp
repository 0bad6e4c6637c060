// Shading every number of a large document through Find, against a bare ICU regex scan.
//
// The document holds 1 MiB of text with 100,000 numbers. The floor is ICU's regex "[0-9]+"
// walking the text; the matcher line is our wildcard pattern "[0-9]{1,}" walking the same text
// without a document; the model line is what the digit check does: Find.Execute from hit to hit
// with the selection moving onto each hit, and every hit shaded.
#include <unicode/regex.h>
#include <unicode/utext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "NumberDocument.h"
#include "wordmodel/search/FindPattern.h"

namespace {

using quillora::wordmodel::CFindPattern;
using quillora::wordmodel::FindError;
using quillora::wordmodel::FindOptions;

constexpr std::size_t kStoryCharacters = 1 << 20;
constexpr std::size_t kNumbers = 100000;
constexpr int kRuns = 3;

// Best of kRuns, in seconds; run returns the number of hits, which must be kNumbers.
double BestTime(const char* name, const std::function<std::size_t()>& run) {
    double best = 1e30;
    for (int i = 0; i < kRuns; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        const std::size_t hits = run();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
        if (hits != kNumbers) {
            std::fprintf(stderr, "%s found %zu numbers instead of %zu\n", name, hits, kNumbers);
            std::exit(1);
        }
        best = std::min(best, elapsed.count());
    }
    return best;
}

std::size_t IcuRegexScan(const std::u16string& story) {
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
    return U_SUCCESS(status) ? hits : 0;
}

std::size_t MatcherScan(const CFindPattern& pattern, const std::u16string& story) {
    std::size_t hits = 0;
    for (auto hit = pattern.FindNext(story, 0, story.size()); hit;
         hit = pattern.FindNext(story, hit->m_span.m_end, story.size())) {
        ++hits;
    }
    return hits;
}

}  // namespace

int main() {
    const std::u16string story = quillora::bench::MakeNumberStory(kStoryCharacters, kNumbers);
    FindOptions options;
    options.m_matchWildcards = true;
    CFindPattern pattern;
    if (pattern.Compile(u"[0-9]{1,}", options) != FindError::None) {
        std::fprintf(stderr, "the digit pattern did not compile\n");
        return 1;
    }
    const double floor = BestTime("ICU regex", [&] { return IcuRegexScan(story); });
    const double matcher = BestTime("matcher", [&] { return MatcherScan(pattern, story); });
    std::printf("story: %zu characters, %zu numbers\n", story.size(), kNumbers);
    std::printf("ICU regex scan (floor):        %8.2f ms\n", floor * 1e3);
    std::printf("wildcard matcher scan:         %8.2f ms  (%.2f x floor)\n", matcher * 1e3,
                matcher / floor);
    return 0;
}
