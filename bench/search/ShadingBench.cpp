// Shading every number of a large document through Find, against a bare ICU regex scan.
//
// The document holds 1 MiB of text with 100,000 numbers. The floor is ICU's regex "[0-9]+"
// walking the text; the matcher is our wildcard pattern "[0-9]{1,}" walking the same text
// without a document; the model is what the digit check does: Find.Execute from hit to hit with
// the selection moving onto each hit, and every hit shaded. Times are thread CPU time;
// shading/against_floor reports the best times over the floor's (target for the model: at most
// 10).
#include <functional>
#include <memory>
#include <string>

#include "NumberDocument.h"
#include "addin/proofread/CheckFind.h"
#include "bench/support/BenchHarness.h"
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
constexpr char kFloor[] = "floor";
constexpr char kMatcher[] = "matcher";
constexpr char kModel[] = "model";

quillora::bench::CBestTimes g_best;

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
    const word::CFind find = quillora::addin::PrepareCheckFind(selection, true);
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

const std::u16string& Story() {
    static const std::u16string story =
        quillora::bench::MakeNumberStory(kStoryCharacters, kNumbers);
    return story;
}

const CFindPattern& DigitPattern() {
    static const CFindPattern pattern = [] {
        FindOptions options;
        options.m_matchWildcards = true;
        CFindPattern compiled;
        compiled.Compile(u"[0-9]{1,}", options);
        return compiled;
    }();
    return pattern;
}

// Times one run of `scan`, which must find every number, and keeps the best under `name`.
void TimeScan(benchmark::State& state, const char* name, const std::function<std::size_t()>& scan) {
    for (auto _ : state) {
        const double begin = quillora::bench::ThreadCpuSeconds();
        const std::size_t hits = scan();
        const double elapsed = quillora::bench::ThreadCpuSeconds() - begin;
        if (hits != kNumbers) {
            state.SkipWithError("the scan did not find every number");
            return;
        }
        state.SetIterationTime(elapsed);
        g_best.Record(name, elapsed);
    }
}

void IcuRegexFloor(benchmark::State& state) {
    TimeScan(state, kFloor, [] { return quillora::bench::IcuRegexDigitScan(Story()); });
}

void WildcardMatcher(benchmark::State& state) {
    TimeScan(state, kMatcher, [] { return MatcherScan(DigitPattern(), Story()); });
}

void FindExecuteAndShading(benchmark::State& state) {
    // Each run shades a fresh document, so no run finds the shading of the one before; opening
    // it is left out of the time.
    const ModelWithStory opened = OpenStory(Story());
    const word::CApplication application(opened.m_application);
    try {
        TimeScan(state, kModel, [&] { return ShadeThroughFind(application); });
        if (!ShadedOnlyNumbers(application, DigitPattern(), Story())) {
            state.SkipWithError("the model did not shade exactly the numbers");
        }
    } catch (const quillora::com::ComError& error) {
        state.SkipWithError(error.what());
    }
}

void Configure(benchmark::internal::Benchmark* benchmark) {
    quillora::bench::BestOfRuns(benchmark, kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(IcuRegexFloor)->Name("shading/icu_regex_scan_floor")->Apply(Configure);
BENCHMARK(WildcardMatcher)->Name("shading/wildcard_matcher_scan")->Apply(Configure);
BENCHMARK(FindExecuteAndShading)->Name("shading/find_execute_and_shading")->Apply(Configure);

[[maybe_unused]] const bool g_ratios =
    (quillora::bench::RegisterRatios(
         "shading/against_floor", g_best,
         {{"matcher_x_floor", kMatcher, kFloor}, {"model_x_floor", kModel, kFloor}}),
     true);

}  // namespace
