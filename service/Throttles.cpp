/*
 * Implements two per-key throttles, each guarded by its own mutex and timed on the steady clock: a
 * token bucket for requests and a doubling back-off for failed sign-ins. Both maps gain an entry
 * for every new key and are pruned only once they pass the size limit, dropping buckets that are
 * full by now and records whose wait has ended.
 */
#include "service/Throttles.h"

#include <algorithm>

namespace quillora::service {
namespace {

// Past this many keys, buckets that have refilled completely are forgotten.
constexpr std::size_t kPruneAbove = 100'000;

}  // namespace

bool CRequestLimiter::Allow(const std::string& key) {
    const SteadyClock::time_point now = SteadyClock::now();
    std::lock_guard lock(m_mutex);
    if (m_buckets.size() > kPruneAbove) {
        // A bucket that would have refilled to the burst by now behaves exactly like a fresh one,
        // so forgetting it changes nothing.
        std::erase_if(m_buckets, [&](const auto& entry) {
            const std::chrono::duration<double> idle = now - entry.second.refilled;
            return entry.second.tokens + idle.count() * m_perSecond >= m_burst;
        });
    }
    auto [found, added] = m_buckets.try_emplace(key, Bucket{m_burst, now});
    Bucket& bucket = found->second;
    const std::chrono::duration<double> elapsed = now - bucket.refilled;
    bucket.tokens = std::min(m_burst, bucket.tokens + elapsed.count() * m_perSecond);
    bucket.refilled = now;
    // With 500 per second, a bucket emptied 1 ms ago has regained only 0.5 tokens and is refused.
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

std::chrono::seconds CSignInThrottle::Wait(const std::string& name) {
    std::lock_guard lock(m_mutex);
    const auto found = m_records.find(name);
    if (found == m_records.end()) {
        return std::chrono::seconds(0);
    }
    const auto left = found->second.until - SteadyClock::now();
    return left > SteadyClock::duration::zero() ? std::chrono::ceil<std::chrono::seconds>(left)
                                                : std::chrono::seconds(0);
}

void CSignInThrottle::Failed(const std::string& name) {
    const SteadyClock::time_point now = SteadyClock::now();
    std::lock_guard lock(m_mutex);
    // Pruning also forgets the failure count of a name still within its free failures, since its
    // until was never set.
    if (m_records.size() > kPruneAbove) {
        std::erase_if(m_records, [&](const auto& entry) { return entry.second.until <= now; });
    }
    Record& record = m_records[name];
    ++record.failures;
    if (record.failures > kFreeFailures) {
        // The fourth failure waits 1 s, the fifth 2 s, doubling to 256 s at the twelfth; from the
        // thirteenth the 300 s cap applies, and capping the shift at 16 keeps it from overflowing.
        const int doublings = std::min(record.failures - kFreeFailures - 1, 16);
        const std::chrono::seconds wait =
            std::min(std::chrono::seconds(1LL << doublings), kLongestWait);
        record.until = now + wait;
    }
}

void CSignInThrottle::Succeeded(const std::string& name) {
    std::lock_guard lock(m_mutex);
    m_records.erase(name);
}

}  // namespace quillora::service
