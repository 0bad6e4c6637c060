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
    auto [entry, added] = m_best.emplace(name, seconds);
    if (!added) {
        entry->second = std::min(entry->second, seconds);
    }
}

double CBestTimes::Best(const std::string& name) const {
    const auto found = m_best.find(name);
    return found == m_best.end() ? 0.0 : found->second;
}

double CBestTimes::Ratio(double seconds, const std::string& name) const {
    const double best = Best(name);
    return best > 0.0 ? seconds / best : 0.0;
}

}  // namespace quillora::bench
