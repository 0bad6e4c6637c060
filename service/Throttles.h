#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quillora::service {

using SteadyClock = std::chrono::steady_clock;

// Requests per key (an account, or a client address before sign-in): a bucket that refills at
// a steady rate, so a flood from one client is refused while everyone else is served.
class CRequestLimiter {
public:
    CRequestLimiter(double perSecond, double burst) : m_perSecond(perSecond), m_burst(burst) {}
    // True when the key may send one more request now.
    bool Allow(const std::string& key);

private:
    struct Bucket {
        double tokens = 0;
        SteadyClock::time_point refilled;
    };

    double m_perSecond;
    double m_burst;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};

// Failed sign-ins per account name: after a few, each further attempt must wait twice as long
// as the one before (up to a limit), whatever password it brings.
class CSignInThrottle {
public:
    // Failures that cost nothing.
    static constexpr int kFreeFailures = 3;
    static constexpr std::chrono::seconds kLongestWait{300};

    // How long the name must still wait; zero when it may try now.
    std::chrono::seconds Wait(const std::string& name);
    void Failed(const std::string& name);
    void Succeeded(const std::string& name);

private:
    struct Record {
        int failures = 0;
        SteadyClock::time_point until;
    };

    std::mutex m_mutex;
    std::map<std::string, Record> m_records;
};

}  // namespace quillora::service
