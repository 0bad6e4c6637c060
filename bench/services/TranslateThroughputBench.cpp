// Sends sequential translate requests to the fake service on loopback, first through the online
// translator, then through a bare libcurl loop that reuses one connection (the floor), and
// prints requests per second of both and how much slower ours is per request.
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/services/FixedText.h"
#include "engine/services/HttpClient.h"
#include "engine/services/TranslateJson.h"
#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "quillora/Translate.h"
#include "tests/support/FakeService.h"
#include "tests/support/TempDataFolder.h"

using quillora::testsupport::CFakeService;
using quillora::testsupport::CTempDataFolder;
using quillora::testsupport::FakeReply;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRequests = 1000;
constexpr int kWarmUp = 20;
constexpr char kPath[] = "/mt-api/v1/common/zh-en/translate";
constexpr char16_t kText[] = u"\u4eca\u5929\u5929\u6c14\u5f88\u597d\u3002";

double SecondsFor(int count, const auto& request) {
    for (int i = 0; i < kWarmUp; ++i) {
        request();
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) {
        request();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

double TimeTranslator(TransParam& param, int& failures) {
    ITranslate* translator = Trans_CreateTranslate(1);
    translator->SetParam(&param);
    double seconds = SecondsFor(kRequests, [&] {
        char16_t* result = translator->Translate(kText);
        failures += result == nullptr ? 1 : 0;
        translator->FreeResult(result);
    });
    Trans_DeleteTranslate(translator);
    return seconds;
}

double TimePlainCurl(const std::string& url, const std::string& body, int& failures) {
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
    double seconds = SecondsFor(kRequests, [&] {
        response.clear();
        failures += curl_easy_perform(handle) != CURLE_OK ? 1 : 0;
    });
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
    return seconds;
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
    const double ours = TimeTranslator(param, failures);
    const double floor =
        TimePlainCurl(service.BaseUrl() + kPath, BuildTranslateRequest(param, kText), failures);
    std::printf("requests: %d each, failures: %d\n", kRequests, failures);
    std::printf("(a) CNewTranslate:          %10.0f requests/s\n", kRequests / ours);
    std::printf("(b) plain libcurl, one conn: %10.0f requests/s\n", kRequests / floor);
    std::printf("time per request (a)/(b):   %10.2f  (target <= 1.3)\n", ours / floor);
    curl_global_cleanup();
    return failures == 0 ? 0 : 1;
}
