// Sends sequential translate requests to the fake service on loopback, through the online
// translator and through a bare libcurl loop that reuses one connection (the floor), and prints
// requests per second of both and how much slower ours is per request. The two take turns over
// several rounds and the best round of each counts, so that other work on the machine weighs
// less in the comparison.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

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
    double wall = 1e9;
    double cpu = 1e9;

    void KeepBest(const RoundTime& other) {
        wall = std::min(wall, other.wall);
        cpu = std::min(cpu, other.cpu);
    }
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

RoundTime TimeRound(const auto& request) {
    for (int i = 0; i < kWarmUp; ++i) {
        request();
    }
    const Clock::time_point start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    for (int i = 0; i < kRequests; ++i) {
        request();
    }
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            ThreadCpuSeconds() - cpuStart};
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

}  // namespace

int main() {
    curl_global_init(CURL_GLOBAL_ALL);
    CTempDataFolder dataFolder;
    CFakeService service;
    FakeReply reply;
    reply.body = R"({"translation":[{"translated":[{"text":"The weather is fine today."}]}]})";
    service.Answer(kPath, reply);

    CProduct* product = CConfig::GetConfig()->GetProduct();
    product->lanTranslate =
        quillora::text::Utf8ToUtf16(service.BaseUrl()) + u"/mt-api/v1/%s/%s/translate";
    product->SetApiKey(u"bench-key");
    TransParam param{};
    CopyToFixed(u"zh", param.fromCode, std::size(param.fromCode));
    CopyToFixed(u"en", param.toCode, std::size(param.toCode));
    CopyToFixed(u"common", param.professionCode, std::size(param.professionCode));

    int failures = 0;
    RoundTime ours;
    RoundTime floor;
    const std::string body = BuildTranslateRequest(param, kText);
    for (int round = 0; round < kRounds; ++round) {
        ours.KeepBest(TimeTranslator(param, failures));
        floor.KeepBest(TimePlainCurl(service.BaseUrl() + kPath, body, failures));
    }
    std::printf("requests: %d per round, best of %d rounds, failures: %d\n", kRequests, kRounds,
                failures);
    std::printf("(a) CNewTranslate:           %8.0f requests/s, %6.1f us client CPU each\n",
                kRequests / ours.wall, ours.cpu / kRequests * 1e6);
    std::printf("(b) plain libcurl, one conn: %8.0f requests/s, %6.1f us client CPU each\n",
                kRequests / floor.wall, floor.cpu / kRequests * 1e6);
    std::printf("(a)/(b) time per request:    %8.2f wall, %6.2f client CPU (target <= 1.3)\n",
                ours.wall / floor.wall, ours.cpu / floor.cpu);
    curl_global_cleanup();
    return failures == 0 ? 0 : 1;
}
