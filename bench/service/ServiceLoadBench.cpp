// Starts quillora-service on a loopback port with one account per client, then lets 32 clients
// with 4 requests in flight each (one kept-alive connection per request slot, through the
// engine's transport) translate English sentences to Spanish. Every reply is checked against
// the translation the service gave the same sentence when it was idle, so a lost, mixed-up or
// refused request fails the run. Reports throughput, the 50th and 99th percentile latency and
// the latency of one client alone. Bounded: a fixed number of requests, loopback only.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BenchHarness.h"
#include "engine/services/HttpClient.h"
#include "platform/text/Convert.h"
#include "tests/service/ServiceProcess.h"

using quillora::engine::CHttpClient;
using quillora::testsupport::CServiceProcess;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kClients = 32;
constexpr int kInFlight = 4;
constexpr int kRequestsPerSlot = 25;
constexpr char kPassword[] = "load test password";
constexpr char kApiKey[] = "5a1ed3d73ff1fc59b8bd7eef18de368b";
constexpr const char* kSubjects[] = {"The engineer", "My neighbour", "The old teacher",
                                     "A young doctor"};
constexpr const char* kActions[] = {"reads the report", "writes a long letter", "opens the window",
                                    "sells the house"};

// Index 0 to 31 picks every pairing of subject, action and time of day once: the subject cycles
// fastest, the action every four, the time of day by parity.
std::string Sentence(int index) {
    return std::string(kSubjects[index % 4]) + " " + kActions[(index / 4) % 4] + " every " +
           (index % 2 == 0 ? "morning." : "evening.");
}

constexpr int kSentences = 32;

// One request slot's results. Each thread writes only its own Outcome, so the slots need no
// locking.
struct Outcome {
    std::vector<double> latenciesMs;
    int wrong = 0;
    int failed = 0;
};

class CTranslateConnection {
public:
    // Every connection posts to the same path, with common domain and en to es.
    CTranslateConnection(const std::string& base, const std::string& token)
        : m_url(base + "/mt-api/v1/common/en-es/translate"), m_token(token) {}

    // The raw reply; empty when the transfer failed.
    std::string Translate(const std::string& text) {
        m_client.AddHeader(u"Content-Type: application/json");
        m_client.AddHeader(u"apikey: " + quillora::text::Utf8ToUtf16(kApiKey));
        m_client.AddHeader(u"Authorization: bearer " + quillora::text::Utf8ToUtf16(m_token));
        m_client.SetUrl(m_url);
        m_client.SetPostData(R"({"srcl":"nen","tgtl":"nes","text":")" + text +
                             R"(","detoken":true,"align":true,"nbest":1})");
        // A non-zero result from Perform counts as a failed transfer, and the caller receives an
        // empty string.
        return m_client.Perform() == 0 ? m_client.Response() : std::string();
    }

private:
    CHttpClient m_client;
    std::string m_url;
    std::string m_token;
};

std::string SignIn(const std::string& base, const std::string& name) {
    CHttpClient client;
    // The password in the query is kPassword with its spaces written as plus signs.
    client.Request(quillora::text::Utf8ToUtf16(base + "/apis/uaa/v2/login?username=" + name +
                                               "&password=load+test+password&appId=WEB-PLUGIN"));
    const std::string& reply = client.Response();
    const std::string marker = R"("access_token":")";
    const std::size_t at = reply.find(marker);
    // Takes the 64 characters after the access_token marker. When the marker is missing, it
    // returns an empty token, which LoadSetup treats as a failed sign-in.
    return at == std::string::npos ? std::string() : reply.substr(at + marker.size(), 64);
}

double Percentile(std::vector<double>& sorted, double fraction) {
    const std::size_t index =
        std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * sorted.size()));
    return sorted[index];
}

// The service with one signed-in account per client and the idle translation of every
// sentence, made once for all repetitions.
struct LoadSetup {
    CServiceProcess service;
    std::vector<std::string> tokens;
    std::vector<std::string> expected;
    double idleMs = 0;
    std::string problem;

    // Each step stops at its first problem and records it, so the benchmark skips instead of
    // measuring a partial setup.
    LoadSetup() {
        for (int client = 0; client < kClients; ++client) {
            if (!service.AddUser("client" + std::to_string(client), kPassword)) {
                problem = "adduser failed";
                return;
            }
        }
        if (!service.Start()) {
            problem = "quillora-service did not start";
            return;
        }
        for (int client = 0; client < kClients; ++client) {
            tokens.push_back(SignIn(service.BaseUrl(), "client" + std::to_string(client)));
            if (tokens.back().empty()) {
                problem = "sign-in failed";
                return;
            }
        }
        // The idle replies are taken one after another on a single connection before any load.
        // Later replies must equal them byte for byte.
        CTranslateConnection idle(service.BaseUrl(), tokens[0]);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kSentences; ++i) {
            expected.push_back(idle.Translate(Sentence(i)));
            if (expected.back().find("\"translation\"") == std::string::npos) {
                problem = "no translation for: " + Sentence(i);
                return;
            }
        }
        // Mean time per request over the 32 idle translations.
        idleMs =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kSentences;
    }
};

void ManyTranslatorsAtOnce(benchmark::State& state) {
    // Made on the first call only, so all three repetitions share one service, its tokens and the
    // expected replies.
    static LoadSetup setup;
    if (!setup.problem.empty()) {
        state.SkipWithError(setup.problem.c_str());
        return;
    }
    const std::string base = setup.service.BaseUrl();
    for (auto _ : state) {
        // 32 clients times 4 slots make 128 threads, each with its own Outcome entry.
        std::vector<Outcome> outcomes(kClients * kInFlight);
        std::vector<std::thread> slots;
        const Clock::time_point start = Clock::now();
        for (int slot = 0; slot < kClients * kInFlight; ++slot) {
            slots.emplace_back([&, slot] {
                // Slots 0 to 3 use client 0's token, slots 4 to 7 client 1's, and so on, so each
                // client has four requests in flight.
                CTranslateConnection connection(base, setup.tokens[slot / kInFlight]);
                Outcome& outcome = outcomes[slot];
                for (int request = 0; request < kRequestsPerSlot; ++request) {
                    // Offsets the start sentence per slot: slot 1 begins at sentence 7 and slot 5
                    // at 35 % 32 = 3. Concurrent requests therefore carry different sentences, and
                    // a mixed-up reply shows as wrong.
                    const int sentence = (slot * 7 + request) % kSentences;
                    const Clock::time_point sent = Clock::now();
                    const std::string reply = connection.Translate(Sentence(sentence));
                    // Latency is recorded for failed and wrong requests too.
                    outcome.latenciesMs.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    if (reply.empty()) {
                        ++outcome.failed;
                    } else if (reply != setup.expected[sentence]) {
                        ++outcome.wrong;
                    }
                }
            });
        }
        for (std::thread& slot : slots) {
            slot.join();
        }
        // The wall time runs from the first thread's start to the last join, so throughput counts
        // the whole batch.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);

        std::vector<double> latencies;
        int wrong = 0;
        int failed = 0;
        for (const Outcome& outcome : outcomes) {
            latencies.insert(latencies.end(), outcome.latenciesMs.begin(),
                             outcome.latenciesMs.end());
            wrong += outcome.wrong;
            failed += outcome.failed;
        }
        std::sort(latencies.begin(), latencies.end());
        // 32 times 4 times 25 gives 3,200 requests per repetition.
        const int total = kClients * kInFlight * kRequestsPerSlot;
        state.counters["requests_per_s"] = total / seconds;
        state.counters["p50_ms"] = Percentile(latencies, 0.50);
        state.counters["p99_ms"] = Percentile(latencies, 0.99);
        state.counters["idle_client_ms"] = setup.idleMs;
        state.counters["answered_correctly"] = total - wrong - failed;
        // The counters are set before the skip, so a failing run still reports how many requests
        // came back right.
        if (wrong != 0 || failed != 0) {
            const std::string error = std::to_string(wrong) + " wrong and " +
                                      std::to_string(failed) + " failed of " +
                                      std::to_string(total) + " requests";
            state.SkipWithError(error.c_str());
        }
    }
}

}  // namespace

// Each repetition runs one iteration of 3,200 requests, timed manually in seconds.
BENCHMARK(ManyTranslatorsAtOnce)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
