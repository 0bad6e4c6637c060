// Shading every number of a large document through Find, against a bare ICU regex scan.
//
// The document holds 1 MiB of text with 100,000 numbers. The floor is ICU's regex "[0-9]+"
// walking the text; the matcher line is our wildcard pattern "[0-9]{1,}" walking the same text
// without a document; the model line is what the digit check does: Find.Execute from hit to hit
// with the selection moving onto each hit, and every hit shaded.
#include <unicode/regex.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "NumberDocument.h"
#include "platform/word/Wrappers.h"
#include "wordmodel/ModelApplication.h"
#include "wordmodel/ModelDocument.h"
#include "wordmodel/search/FindPattern.h"

namespace {

using quillora::wordmodel::CFindPattern;
using quillora::wordmodel::FindError;
using quillora::wordmodel::FindOptions;
namespace word = quillora::word;

constexpr std::size_t kStoryCharacters = 1 << 20;
constexpr std::size_t kNumbers = 100000;
constexpr int kRuns = 5;
constexpr word::WdColor kMarkColor = 0x00FFFF;  // yellow

// CPU seconds this thread has used: the machine that runs the benchmarks is shared, and wall
// time would charge every run for the other processes it waited behind.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds one run takes; run returns the number of hits, which must be kNumbers.
double TimeOnce(const char* name, const std::function<std::size_t()>& run) {
    const double begin = ThreadSeconds();
    const std::size_t hits = run();
    const double elapsed = ThreadSeconds() - begin;
    if (hits != kNumbers) {
        std::fprintf(stderr, "%s found %zu numbers instead of %zu\n", name, hits, kNumbers);
        std::exit(1);
    }
    return elapsed;
}

double BestTime(const char* name, const std::function<std::size_t()>& run) {
    double best = TimeOnce(name, run);
    for (int i = 1; i < kRuns; ++i) {
        best = std::min(best, TimeOnce(name, run));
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

// An application with one document whose paragraphs are the story's.
struct ModelWithStory {
    quillora::com::ComPtr<quillora::wordmodel::CModelApplication> m_application;
    quillora::com::ComPtr<quillora::wordmodel::CModelDocument> m_document;
};

ModelWithStory OpenStory(const std::u16string& story) {
    ModelWithStory model{quillora::wordmodel::MakeObject<quillora::wordmodel::CModelApplication>(),
                         quillora::wordmodel::CModelDocument::Create(u"Numbers.docx")};
    std::size_t begin = 0;
    for (std::size_t end = story.find(u'\r'); end != std::u16string::npos;
         end = story.find(u'\r', begin)) {
        model.m_document->Story().AppendParagraph(
            std::u16string_view(story).substr(begin, end - begin));
        begin = end + 1;
    }
    model.m_application->OpenDocument(model.m_document);
    return model;
}

// What the digit check does over a whole document: caret to the start, Find set up once, then
// Execute from hit to hit, shading each hit through the selection's font.
std::size_t ShadeThroughFind(const word::CApplication& application) {
    application.SetScreenUpdating(false);
    const word::CSelection selection = application.Selection();
    selection.SetRange(0, 0);
    const word::CFind find = selection.Find();
    find.ClearFormatting();
    find.SetMatchWildcards(true);
    find.SetForward(true);
    find.SetWrap(word::wdFindStop);
    find.SetFormat(false);
    find.SetMatchCase(false);
    find.SetMatchWholeWord(false);
    find.SetMatchByte(false);
    find.SetMatchSoundsLike(false);
    find.SetMatchAllWordForms(false);
    std::size_t hits = 0;
    while (find.Execute(std::u16string(u"[0-9]{1,}"))) {
        selection.Font().Shading().SetBackgroundPatternColor(kMarkColor);
        ++hits;
    }
    selection.SetRange(0, 0);
    application.SetScreenUpdating(true);
    return hits;
}

// Checks every thousandth number: it is shaded, and the character before it is not.
bool ShadedOnlyNumbers(const word::CApplication& application, const CFindPattern& pattern,
                       const std::u16string& story) {
    const word::CDocument document = application.ActiveDocument();
    const auto colorOf = [&](std::size_t start, std::size_t end) {
        return document.Range(static_cast<std::int32_t>(start), static_cast<std::int32_t>(end))
            .Font()
            .Shading()
            .BackgroundPatternColor();
    };
    std::size_t index = 0;
    for (auto hit = pattern.FindNext(story, 0, story.size()); hit;
         hit = pattern.FindNext(story, hit->m_span.m_end, story.size()), ++index) {
        if (index % 1000 != 0) {
            continue;
        }
        const std::size_t start = hit->m_span.m_start;
        if (colorOf(start, hit->m_span.m_end) != kMarkColor ||
            (start > 0 && colorOf(start - 1, start) != word::wdColorAutomatic)) {
            return false;
        }
    }
    return true;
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
    // Each run shades a fresh document, so no run finds the shading of the one before.
    double model = 1e30;
    try {
        for (int i = 0; i < kRuns; ++i) {
            const ModelWithStory opened = OpenStory(story);
            const word::CApplication application(opened.m_application);
            model =
                std::min(model, TimeOnce("model", [&] { return ShadeThroughFind(application); }));
            if (!ShadedOnlyNumbers(application, pattern, story)) {
                std::fprintf(stderr, "the model did not shade exactly the numbers\n");
                return 1;
            }
        }
    } catch (const quillora::com::ComError& error) {
        std::fprintf(stderr, "a Word call failed: %s\n", error.what());
        return 1;
    }
    std::printf("story: %zu characters, %zu numbers; best of %d runs, thread CPU time\n",
                story.size(), kNumbers, kRuns);
    std::printf("ICU regex scan (floor):        %8.2f ms\n", floor * 1e3);
    std::printf("wildcard matcher scan:         %8.2f ms  (%.2f x floor)\n", matcher * 1e3,
                matcher / floor);
    std::printf("Find.Execute and shading:      %8.2f ms  (%.2f x floor, target at most 10)\n",
                model * 1e3, model / floor);
    return 0;
}
