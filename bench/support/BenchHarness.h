#pragma once

// What every benchmark shares on top of Google Benchmark. The machine that runs them is shared
// with other work, so a benchmark runs its measured work once per repetition, a few repetitions,
// and the best run (the one least disturbed) is the figure that counts; ratios against a floor
// are custom counters of the benchmark that reports them.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace quillora::bench {

// CPU seconds the calling thread has used.
double ThreadCpuSeconds();

// One run per repetition, `runs` repetitions, reported as their mean, median and best.
benchmark::internal::Benchmark* BestOfRuns(benchmark::internal::Benchmark* benchmark, int runs);

// The best time seen under each name, so that a later benchmark can report a ratio to an
// earlier one (benchmarks run in the order they are registered).
class CBestTimes {
public:
    // Keeps `seconds` when it is the best under `name` so far.
    void Record(const std::string& name, double seconds);
    // The best time under `name`; 0 before any was recorded.
    double Best(const std::string& name) const;
    // `seconds` over the best under `name`, or 0 before there is one.
    double Ratio(double seconds, const std::string& name) const;

private:
    std::map<std::string, double> m_best;
};

}  // namespace quillora::bench
