// Sends sequential translate requests to the fake service on loopback, through the online
// translator and through a bare libcurl loop that reuses one connection (the floor), and reports
// the wall and client CPU time per request of both; translate_throughput/against_floor reports
// how much slower ours is (x_floor_wall, x_floor_cpu: best round over best round, target at most
// 1.3). The two take turns in every round and the best round counts, so that other work on the
// machine weighs less in the comparison.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/support/BenchHarness.h"
#include "engine/services/HttpClient.h"
#include "engine/services/TranslateJson.h"
#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "quillora/FixedText.h"
#include "quillora/Translate.h"
#include "tests/support/FakeService.h"
#include "tests/support/TempDataFolder.h"

using quillora::engine::BuildTranslateRequest;
using quillora::engine::CopyToFixed;
using quillora::engine::kServiceUserAgent;
using quillora::testsupport::CFakeService;
using quillora::testsupport::CTempDataFolder;
using quillora::testsupport::FakeReply;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRequests = 1000;
constexpr int kWarmUp = 20;
constexpr int kRounds = 5;
constexpr char kPath[] = "/mt-api/v1/common/zh-en/translate";
constexpr char16_t kText[] = u"\u4eca\u5929\u5929\u6c14\u5f88\u597d\u3002";

// Wall-clock time and the calling thread's CPU time of one round; the CPU time leaves out the
// waits that other work on the machine causes.
struct RoundTime {
    double wall = 0.0;
    double cpu = 0.0;
};

RoundTime TimeRound(const auto& request) {
    for (int i = 0; i < kWarmUp; ++i) {
        request();
    }
    const Clock::time_point start = Clock::now();
    const double cpuStart = quillora::bench::ThreadCpuSeconds();
    for (int i = 0; i < kRequests; ++i) {
        request();
    }
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            quillora::bench::ThreadCpuSeconds() - cpuStart};
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

RoundTime TimeTranslator(TransParam& param, int& failures) {
    ITranslate* translator = Trans_CreateTranslate(1);
    translator->SetParam(&param);
    RoundTime time = TimeRound([&] {
        char16_t* result = translator->Translate(kText);
        failures += result == nullptr ? 1 : 0;
        translator->FreeResult(result);
    });
    Trans_DeleteTranslate(translator);
    return time;
}

RoundTime TimePlainCurl(const std::string& url, const std::string& body, int& failures) {
    CURL* handle = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const char* line :
         {"Content-Type: application/json", "apikey: bench-key", "Authorization: bearer ",
          "charset:utf-8", "cache-control: no-cache", "Accept: */*"}) {
        headers = curl_slist_append(headers, line);
    }
    std::string response;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kServiceUserAgent);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response);
    RoundTime time = TimeRound([&] {
        response.clear();
        failures += curl_easy_perform(handle) != CURLE_OK ? 1 : 0;
    });
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
    return time;
}

quillora::bench::CBestTimes g_best;

// The fake service answering translate requests, and a translator set up to use it, for the
// whole program.
struct Service {
    Service() {
        curl_global_init(CURL_GLOBAL_ALL);
        FakeReply reply;
        reply.body = R"({"translation":[{"translated":[{"text":"The weather is fine today."}]}]})";
        fake.Answer(kPath, reply);
        CProduct* product = CConfig::GetConfig()->GetProduct();
        product->lanTranslate =
            quillora::text::Utf8ToUtf16(fake.BaseUrl()) + u"/mt-api/v1/%s/%s/translate";
        product->SetApiKey(u"bench-key");
        CopyToFixed(u"zh", param.fromCode, std::size(param.fromCode));
        CopyToFixed(u"en", param.toCode, std::size(param.toCode));
        CopyToFixed(u"common", param.professionCode, std::size(param.professionCode));
    }

    CTempDataFolder dataFolder;
    CFakeService fake;
    TransParam param{};
};

void TranslateThroughput(benchmark::State& state) {
    static Service service;
    const std::string body = BuildTranslateRequest(service.param, kText);
    for (auto _ : state) {
        int failures = 0;
        const RoundTime ours = TimeTranslator(service.param, failures);
        const RoundTime floor = TimePlainCurl(service.fake.BaseUrl() + kPath, body, failures);
        if (failures != 0) {
            state.SkipWithError("requests failed");
            return;
        }
        state.SetIterationTime(ours.wall);
        state.counters["wall_us"] = ours.wall / kRequests * 1e6;
        state.counters["cpu_us"] = ours.cpu / kRequests * 1e6;
        state.counters["floor_wall_us"] = floor.wall / kRequests * 1e6;
        state.counters["floor_cpu_us"] = floor.cpu / kRequests * 1e6;
        g_best.Record("ours_wall", ours.wall);
        g_best.Record("ours_cpu", ours.cpu);
        g_best.Record("floor_wall", floor.wall);
        g_best.Record("floor_cpu", floor.cpu);
    }
}

BENCHMARK(TranslateThroughput)
    ->Name("translate_throughput/1000_requests")
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        quillora::bench::BestOfRuns(benchmark, kRounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    });

[[maybe_unused]] const bool g_ratios =
    (quillora::bench::RegisterRatios(
         "translate_throughput/against_floor", g_best,
         {{"x_floor_wall", "ours_wall", "floor_wall"}, {"x_floor_cpu", "ours_cpu", "floor_cpu"}}),
     true);

}  // namespace
