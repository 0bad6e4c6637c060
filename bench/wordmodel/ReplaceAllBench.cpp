// Replace All over one long paragraph of the document model: time per replaced hit for 2,000 and
// 20,000 hits. A replacement that pays for its whole paragraph makes the larger case cost about
// a hundred times the smaller; one that pays for its own text alone, about ten.
#include <chrono>
#include <string>

#include "bench/support/BenchHarness.h"
#include "wordmodel/core/Story.h"
#include "wordmodel/core/StoryFind.h"

namespace {

using Clock = std::chrono::steady_clock;
using quillora::wordmodel::CStory;
using quillora::wordmodel::CStoryFind;
using quillora::wordmodel::FindSettings;
using quillora::wordmodel::FindStart;

constexpr int kRounds = 3;

quillora::bench::CBestTimes g_best;

void ReplaceAllInOneParagraph(benchmark::State& state) {
    const auto hits = static_cast<int>(state.range(0));
    FindSettings settings;
    settings.m_text = u"alpha";
    settings.m_replacementText = u"gamma delta";
    settings.m_wrap = quillora::word::wdFindContinue;
    for (auto _ : state) {
        CStory story;
        std::u16string paragraph;
        for (int i = 0; i < hits; ++i) {
            paragraph += u"alpha beta ";
        }
        story.Replace(0, 0, paragraph);
        CStoryFind find;
        const Clock::time_point start = Clock::now();
        const auto result =
            find.Execute(story, settings, FindStart{{0, 0}, false}, quillora::word::wdReplaceAll);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (result.m_outcome != quillora::wordmodel::FindOutcome::Found) {
            state.SkipWithError("nothing was replaced");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["us_per_hit"] = seconds / hits * 1e6;
        g_best.Record("hits_" + std::to_string(hits), seconds);
    }
}

BENCHMARK(ReplaceAllInOneParagraph)
    ->Name("replace_all/one_paragraph_hits")
    ->Arg(2000)
    ->Arg(20000)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        quillora::bench::BestOfRuns(benchmark, kRounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    });

[[maybe_unused]] const bool g_growth =
    (quillora::bench::RegisterRatios("replace_all/growth", g_best,
                                     {{"growth_20000_over_2000", "hits_20000", "hits_2000"}}),
     true);

}  // namespace
