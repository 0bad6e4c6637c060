#pragma once

// What every benchmark shares on top of Google Benchmark. The machine that runs them is shared
// with other work, so a benchmark runs its measured work once per repetition, a few repetitions,
// and the best run (the one least disturbed) is the figure that counts; ratios against a floor
// are custom counters of the benchmark that reports them.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace quillora::bench {

// CPU seconds the calling thread has used.
double ThreadCpuSeconds();

// One run per repetition, `runs` repetitions, reported as their mean, median and best.
benchmark::internal::Benchmark* BestOfRuns(benchmark::internal::Benchmark* benchmark, int runs);

// The best time seen under each name, for ratios between benchmarks.
class CBestTimes {
public:
    // Keeps `seconds` when it is the best under `name` so far.
    void Record(const std::string& name, double seconds);
    // The best time under `name`; 0 before any was recorded.
    double Best(const std::string& name) const;

private:
    std::map<std::string, double> m_best;
};

// A counter that reports one best time over another.
struct RatioCounter {
    std::string counter;
    std::string numerator;
    std::string denominator;
};

// Registers `name`, which measures nothing and reports the ratios of best times in `times` as
// counters. Registered after the benchmarks whose times it compares, it runs after them.
void RegisterRatios(const std::string& name, const CBestTimes& times,
                    std::vector<RatioCounter> ratios);

}  // namespace quillora::bench
