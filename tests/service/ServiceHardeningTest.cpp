/*
 * Checks that the service refuses bad use and keeps working. Malformed requests get coded JSON
 * refusals while translation still succeeds. Floods and expired tokens are refused, and no secret
 * reaches the log. TLS is required beyond loopback, a stop right after start ends the process, and
 * the command line's account commands behave. Raw requests go through the engine's own HTTP
 * transport by way of Post and Get, and HasCode judges the replies. Tests that start their own
 * CServiceProcess with special settings end by calling SharedService.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/config/ServiceSettings.h"
#include "engine/services/HttpClient.h"
#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "quillora/CorporaLib.h"
#include "tests/service/EngineClients.h"
#include "tests/service/SharedService.h"
#include "tests/support/TestCertificates.h"

using quillora::engine::CHttpClient;
using quillora::engine::CServiceSettings;
using quillora::engine::ServiceSettings;
using namespace quillora::testsupport;
using quillora::text::Utf16ToUtf8;
using quillora::text::Utf8ToUtf16;

namespace {

// Signs in and returns the token. A failed sign-in only marks the test failed; the login's token
// is still returned as it stands.
std::u16string TokenOf(const std::string& name) {
    CLogin login;
    EXPECT_EQ(SignIn(login, Utf8ToUtf16(name), kPassword), 0);
    return login.accessToken;
}

// One request through the engine's transport with the key and the token; the reply body.
std::string Post(const std::string& base, const std::string& path, const std::string& body,
                 const std::u16string& token) {
    // Content type, key and token are all sent, so each case below is refused for its path or body
    // alone, not for a missing header.
    CHttpClient client;
    client.AddHeader(u"Content-Type: application/json");
    client.AddHeader(std::u16string(u"apikey: ") + kBuiltInApiKey);
    client.AddHeader(u"Authorization: bearer " + token);
    EXPECT_EQ(client.Request(Utf8ToUtf16(base + path), body), 0);
    return client.Response();
}

// Only the bearer token goes along, under a lowercase header name. The flood test expects the
// listing at /v1/usrs/t/las to answer with that alone.
std::string Get(const std::string& base, const std::string& path, const std::u16string& token) {
    CHttpClient client;
    client.AddHeader(u"authorization: bearer " + token);
    EXPECT_EQ(client.Request(Utf8ToUtf16(base + path)), 0);
    return client.Response();
}

// The reply must open as a JSON object and contain "code": followed by the number. For example,
// {"code":40000,...} passes for 40000, but a plain-text page does not.
bool HasCode(const std::string& reply, int code) {
    return reply.starts_with("{") &&
           reply.find(R"("code":)" + std::to_string(code)) != std::string::npos;
}

TEST(ServiceHardeningTest, RefusesBadInputWithCodedJsonAndKeepsServing) {
    const std::string base = SharedService().BaseUrl();
    EnsureAccount("hal");
    const std::u16string token = TokenOf("hal");
    // Builds "1,2,...,1000", a term-library list far longer than any account has.
    std::string manyLibraries;
    for (int id = 1; id <= 1000; ++id) {
        manyLibraries += (id > 1 ? "," : "") + std::to_string(id);
    }
    // Every case must be refused with 40000 or 40400. They cover malformed JSON, invalid and
    // overlong UTF-8, a body with 70,000 characters of text, languages that disagree with the
    // path, and library or path parts carrying separators or SQL.
    const std::string translate = "/mt-api/v1/common/en-es/translate";
    const struct {
        const char* name;
        std::string path;
        std::string body;
    } cases[] = {
        {"not JSON", translate, "hello"},
        {"not an object", translate, "[1,2]"},
        {"invalid UTF-8", translate, "{\"srcl\":\"nen\",\"tgtl\":\"nes\",\"text\":\"a\xff\xfe\"}"},
        {"overlong UTF-8", translate, "{\"srcl\":\"nen\",\"tgtl\":\"nes\",\"text\":\"\xc0\xaf\"}"},
        {"too large", translate,
         R"({"srcl":"nen","tgtl":"nes","text":")" + std::string(70'000, 'a') + R"("})"},
        {"no text", translate, R"({"srcl":"nen","tgtl":"nes"})"},
        {"languages unlike the address", translate, R"({"srcl":"nfr","tgtl":"nes","text":"x"})"},
        {"huge term list", translate,
         R"({"srcl":"nen","tgtl":"nes","text":"x","tmx_glossary_libs":")" + manyLibraries + "\"}"},
        {"term list with SQL", translate,
         R"({"srcl":"nen","tgtl":"nes","text":"x","tmx_glossary_libs":"1) OR (1=1"})"},
        {"memory without threshold", translate,
         R"({"srcl":"nen","tgtl":"nes","text":"x","tmx_mem_libs":"3:abc"})"},
        {"path separator in the pair", "/mt-api/v1/common/en%2F..%2Fes/translate",
         R"({"srcl":"nen","tgtl":"nes","text":"x"})"},
        {"library id with separators", "/v1/las/1%2F..%2F2/pairs", R"({"src":"a","tgt":"b"})"},
        {"pair with a line break", "/v1/las/1/pairs", R"({"src":"a\nb","tgt":"c"})"},
        {"library without languages", "/v1/usrs/t/las", R"({"name":"x","lasType":1})"},
    };
    // All cases use one token; on failure the case name and the reply are printed.
    for (const auto& c : cases) {
        const std::string reply = Post(base, c.path, c.body, token);
        EXPECT_TRUE(HasCode(reply, 40000) || HasCode(reply, 40400)) << c.name << ": " << reply;
    }
    // An unknown path must give this exact NOT_FOUND body, not just its code.
    EXPECT_EQ(Get(base, "/no/such/thing", token),
              R"({"code":40400,"status":"NOT_FOUND","message":"No such resource"})");
    // After all the refusals the service still translates, so none of them stopped it.
    const TranslatorAnswer after = TranslateWithEngine(u"Hello.", u"en", u"es", token);
    EXPECT_EQ(after.text, u"Hola.");
}

TEST(ServiceHardeningTest, RefusesFloodsAndExpiredTokensAndLogsNoSecret) {
    // Two-second tokens and a limit of one request a second with a burst of five make both the
    // flood and the expiry reachable within the test.
    CServiceProcess service(
        R"({"tokenLifetimeSeconds": 2, "requestsPerSecond": 1, "requestBurst": 5})");
    ASSERT_TRUE(service.AddUser("ivy", Utf16ToUtf8(kPassword)));
    ASSERT_TRUE(service.AddUser("jon", Utf16ToUtf8(kPassword)));
    ASSERT_TRUE(service.Start());
    UseProductFileAt(service.BaseUrl());
    const std::u16string ivy = TokenOf("ivy");
    const std::u16string jon = TokenOf("jon");

    // Twelve quick requests against a burst of five must draw 40301 at least five times. The bound
    // leaves room for requests that the per-second rate lets through during the loop.
    int refused = 0;
    for (int request = 0; request < 12; ++request) {
        const std::string reply = Get(service.BaseUrl(), "/v1/usrs/t/las", ivy);
        refused += HasCode(reply, 40301) ? 1 : 0;
    }
    EXPECT_GE(refused, 5);
    // The other account's token was not part of the flood, and it still gets a JSON list.
    EXPECT_TRUE(Get(service.BaseUrl(), "/v1/usrs/t/las", jon).starts_with("[{"));

    // Waits past the two-second lifetime with 100 ms to spare, so both the engine's translator and
    // a raw request see 40101.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(TranslateWithEngine(u"Hello.", u"en", u"es", jon).errorCode, 40101);
    EXPECT_TRUE(HasCode(Get(service.BaseUrl(), "/v1/usrs/t/las", jon), 40101));

    // The log is read only after the process has exited, so all of its output is in the file.
    EXPECT_EQ(service.Stop(), 0);
    const std::string log = service.Log();
    // The login line with its status shows that requests are logged, which makes the absence
    // checks below meaningful.
    EXPECT_NE(log.find("GET /apis/uaa/v2/login 200"), std::string::npos);
    // Each secret is searched for as UTF-8 text; a failure names the one found.
    for (const std::string& secret :
         {Utf16ToUtf8(kPassword), Utf16ToUtf8(ivy), Utf16ToUtf8(jon), Utf16ToUtf8(kBuiltInApiKey),
          std::string("correct+horse"), std::string("correct%20horse")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
    SharedService();
}

TEST(ServiceHardeningTest, ServesTlsAndNeedsItBeyondLoopback) {
    CServiceProcess open;
    // Listening on all interfaces without certificate settings must exit with status 1 and say why
    // in the log.
    EXPECT_EQ(open.Run({"--listen", "0.0.0.0:0"}, ""), 1);
    EXPECT_NE(open.Log().find("needs tlsCertificate and tlsKey"), std::string::npos);

    CTestCertificates certificates;
    CServiceProcess secure;
    // service.json names the certificate and the key by their paths in the data folder; all three
    // files exist before Start.
    std::ofstream(secure.DataFolder() / "service.json")
        << R"({"tlsCertificate": ")" << (secure.DataFolder() / "cert.pem").string()
        << R"(", "tlsKey": ")" << (secure.DataFolder() / "key.pem").string() << R"("})";
    std::ofstream(secure.DataFolder() / "cert.pem") << certificates.ServerCertificatePem();
    std::ofstream(secure.DataFolder() / "key.pem") << certificates.ServerKeyPem();
    ASSERT_TRUE(secure.AddUser("kim", Utf16ToUtf8(kPassword)));
    ASSERT_TRUE(secure.Start());
    // Start takes the URL from the announced line, so an https scheme shows that TLS is on.
    EXPECT_TRUE(secure.BaseUrl().starts_with("https://"));
    UseProductFileAt(secure.BaseUrl());
    // The global settings are saved and restored around the sign-in, so only this sign-in trusts
    // the test authority. A failing EXPECT does not skip the restore.
    const CServiceSettings saved = ServiceSettings();
    ServiceSettings().caFile = certificates.AuthorityFile().string();
    CLogin login;
    EXPECT_EQ(SignIn(login, u"kim", kPassword), 0);
    ServiceSettings() = saved;
    SharedService();
}

// A stop that came before the server began to listen once did nothing, and the service ran on.
TEST(ServiceHardeningTest, StopsOnASignalThatComesAsSoonAsItAnnouncesItsAddress) {
    // Runs ten rounds because whether the signal arrives before listening begins varies from run
    // to run. Start returns as soon as the address line is read, and Stop signals at once.
    for (int attempt = 0; attempt < 10; ++attempt) {
        CServiceProcess service;
        ASSERT_TRUE(service.Start());
        EXPECT_EQ(service.Stop(), 0) << "attempt " << attempt;
    }
}

TEST(ServiceHardeningTest, FollowsItsCommandLine) {
    CServiceProcess service;
    std::string output;
    // --help prints the usage on standard output and exits with 0.
    EXPECT_EQ(service.Run({"--help"}, "", &output), 0);
    EXPECT_NE(output.find("quillora-service adduser NAME [--data DIR]"), std::string::npos);
    // An unknown command, adduser without a name, and --listen with no address or a malformed one
    // all exit with 2. A command that runs and fails exits with 1 instead.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"bogus"}, {"adduser"}, {"--listen"}, {"--listen", "nohost"}}) {
        EXPECT_EQ(service.Run(wrong, ""), 2) << wrong[0];
    }
    EXPECT_EQ(service.Run({"adduser", "lea"}, "short\n"), 1);  // too short a password
    ASSERT_TRUE(service.AddUser("lea", Utf16ToUtf8(kPassword)));
    // A second adduser for an existing name fails.
    EXPECT_FALSE(service.AddUser("lea", "another password"));
    EXPECT_EQ(service.Run({"deluser", "nobody"}, ""), 1);
    ASSERT_TRUE(service.Start());
    UseProductFileAt(service.BaseUrl());
    CLogin login;
    EXPECT_EQ(SignIn(login, u"lea", kPassword), 0);
    // The account is deleted while the service runs, and the next sign-in gets 40020.
    EXPECT_EQ(service.Run({"deluser", "lea"}, ""), 0);
    EXPECT_EQ(SignIn(login, u"lea", kPassword), 40020);
    CCorporaLib corpora;
    // Only the listing address is given; the other two are empty because this client only fetches
    // the list.
    corpora.InitConfig(CConfig::GetConfig()->GetProduct()->las, u"", u"", login.accessToken);
    EXPECT_EQ(corpora.FetchAllList(), 0);
    EXPECT_TRUE(corpora.remoteList.empty());  // the deleted account's token went with it
    SharedService();
}

}  // namespace
