/*
 * Helps benchmarks on a shared machine report their least disturbed run. ThreadCpuSeconds reads
 * the calling thread's CPU clock, and BestOfRuns adds a minimum over repetitions as a statistic.
 * CBestTimes keeps the lowest time per name, and RegisterRatios divides those minimums later.
 */
#include "bench/support/BenchHarness.h"

#include <time.h>

#include <algorithm>
#include <vector>

namespace quillora::bench {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

benchmark::internal::Benchmark* BestOfRuns(benchmark::internal::Benchmark* benchmark, int runs) {
    return benchmark->Iterations(1)
        ->Repetitions(runs)
        ->ComputeStatistics("best",
                            [](const std::vector<double>& values) {
                                return *std::min_element(values.begin(), values.end());
                            })
        ->DisplayAggregatesOnly(true);
}

void CBestTimes::Record(const std::string& name, double seconds) {
    // emplace inserts only when the name is new; otherwise the stored value is lowered if needed,
    // so recording 0.8, then 0.6, then 0.7 leaves 0.6.
    auto [entry, added] = m_best.emplace(name, seconds);
    if (!added) {
        entry->second = std::min(entry->second, seconds);
    }
}

double CBestTimes::Best(const std::string& name) const {
    const auto found = m_best.find(name);
    return found == m_best.end() ? 0.0 : found->second;
}

void RegisterRatios(const std::string& name, const CBestTimes& times,
                    std::vector<RatioCounter> ratios) {
    // The lambda holds `times` by reference, so the CBestTimes object must outlive the benchmark
    // run; the empty state loop makes the single iteration measure nothing before the counters are
    // set.
    benchmark::RegisterBenchmark(name.c_str(), [&times, ratios](benchmark::State& state) {
        for (auto _ : state) {
        }
        for (const RatioCounter& ratio : ratios) {
            const double below = times.Best(ratio.denominator);
            // A ratio whose denominator was never recorded (Best gives 0) skips the benchmark
            // instead of dividing by zero.
            if (below <= 0.0) {
                state.SkipWithError(("no time for " + ratio.denominator).c_str());
                return;
            }
            state.counters[ratio.counter] = times.Best(ratio.numerator) / below;
        }
    })->Iterations(1);
}

}  // namespace quillora::bench
