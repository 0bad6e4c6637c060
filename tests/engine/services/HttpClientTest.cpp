#include <curl/curl.h>
#include <gtest/gtest.h>

#include "engine/services/HttpClient.h"
#include "platform/text/Convert.h"
#include "tests/engine/services/ServiceTestSettings.h"
#include "tests/support/FakeService.h"

using quillora::engine::CHttpClient;
using quillora::engine::kServiceUserAgent;
using quillora::engine::ServiceSettings;
using quillora::testsupport::CFakeService;
using quillora::testsupport::CServiceSettingsGuard;
using quillora::testsupport::CTestCertificates;
using quillora::testsupport::FakeReply;
using quillora::testsupport::JsonReply;
using quillora::testsupport::RecordedRequest;
using quillora::testsupport::UnusedLoopbackPort;

namespace {

std::u16string Wide(const std::string& text) {
    return quillora::text::Utf8ToUtf16(text);
}

// The header lines a test cares about: everything libcurl adds on its own is left out.
std::vector<std::string> OwnHeaderLines(const RecordedRequest& request) {
    std::vector<std::string> lines;
    for (const std::string& line : request.headerLines) {
        if (line.rfind("Host:", 0) != 0 && line.rfind("Content-Length:", 0) != 0 &&
            line.rfind("Content-Type: application/x-www-form-urlencoded", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

class HttpClientTest : public ::testing::Test {
protected:
    CServiceSettingsGuard m_settings;
    CFakeService m_service;
};

TEST_F(HttpClientTest, SendsCallerLinesThenFixedLinesAndNeverCarriesThemOver) {
    m_service.Answer("/a", JsonReply(200, "first"));
    m_service.Answer("/b", JsonReply(200, "second"));
    CHttpClient client;
    client.SetUserAgent(kServiceUserAgent);
    client.AddHeader(u"X-One: 1");
    client.AddHeader(u"X-Two: \u4e8c");
    ASSERT_EQ(client.Request(Wide(m_service.BaseUrl() + "/a?k=v&x=%2B"), std::nullopt), 0);
    EXPECT_EQ(client.Response(), "first");
    ASSERT_EQ(client.Request(Wide(m_service.BaseUrl() + "/b"), std::nullopt), 0);
    EXPECT_EQ(client.Response(), "second");

    std::vector<RecordedRequest> requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/a");
    EXPECT_EQ(requests[0].query, "k=v&x=%2B");
    const std::string agent = std::string("User-Agent: ") + kServiceUserAgent;
    EXPECT_EQ(OwnHeaderLines(requests[0]),
              (std::vector<std::string>{agent, "X-One: 1", "X-Two: \xe4\xba\x8c", "charset:utf-8",
                                        "cache-control: no-cache", "Accept: */*"}));
    EXPECT_EQ(OwnHeaderLines(requests[1]),
              (std::vector<std::string>{agent, "charset:utf-8", "cache-control: no-cache",
                                        "Accept: */*"}));
}

TEST_F(HttpClientTest, BodyMakesPostAndNoUserAgentSendsNone) {
    m_service.Answer("/post", JsonReply(200, "{}"));
    CHttpClient client;
    client.AddHeader(u"Content-Type: application/json");
    client.SetUrl(m_service.BaseUrl() + "/post");
    client.SetPostData("{\"text\":\"caf\xc3\xa9\"}");
    ASSERT_EQ(client.Perform(), 0);
    // An empty body is still a body: the request stays a POST.
    ASSERT_EQ(client.Request(Wide(m_service.BaseUrl() + "/post"), std::string()), 0);

    std::vector<RecordedRequest> requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "{\"text\":\"caf\xc3\xa9\"}");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_FALSE(requests[0].Header("User-Agent").has_value());
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].Header("Content-Length"), "0");
}

TEST_F(HttpClientTest, ErrorStatusKeepsItsBody) {
    const std::string notUtf8 = "{\"message\":\"\xff\xfe bad\"}";
    for (auto [status, body] : {std::pair{401, std::string("{\"status\":\"UNAUTHORIZED\"}")},
                                {500, std::string("<html>oops</html>")},
                                {404, notUtf8}}) {
        m_service.Answer("/e", JsonReply(status, body));
        CHttpClient client;
        EXPECT_EQ(client.Request(Wide(m_service.BaseUrl() + "/e")), 0) << status;
        EXPECT_EQ(client.Response(), body) << status;
    }
}

TEST_F(HttpClientTest, FollowsRedirects) {
    FakeReply moved = JsonReply(301, "");
    moved.headerLines.push_back("Location: /new");
    m_service.Answer("/old", moved);
    m_service.Answer("/new", JsonReply(200, "here"));
    CHttpClient client;
    ASSERT_EQ(client.Request(Wide(m_service.BaseUrl() + "/old")), 0);
    EXPECT_EQ(client.Response(), "here");
}

TEST_F(HttpClientTest, ReusesOneConnectionForRequestsOfOneClient) {
    m_service.Answer("/k", JsonReply(200, "ok"));
    CHttpClient client;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(client.Request(Wide(m_service.BaseUrl() + "/k")), 0);
    }
    EXPECT_EQ(m_service.AcceptedConnections(), 1);
}

TEST_F(HttpClientTest, FailuresReturnTheTransferCode) {
    ServiceSettings().totalTimeoutMs = 300;
    ServiceSettings().maxResponseBytes = 1000;
    FakeReply dropNow;
    dropNow.fault = FakeReply::Fault::DropBeforeReply;
    FakeReply dropMidBody = JsonReply(200, std::string(800, 'x'));
    dropMidBody.fault = FakeReply::Fault::DropMidBody;
    FakeReply slow = JsonReply(200, "late");
    slow.delay = std::chrono::seconds(20);
    m_service.Answer("/drop", dropNow);
    m_service.Answer("/cut", dropMidBody);
    m_service.Answer("/slow", slow);
    m_service.Answer("/big", JsonReply(200, std::string(1001, 'x')));
    m_service.Answer("/fits", JsonReply(200, std::string(1000, 'x')));

    const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/";
    const struct {
        std::string url;
        int code;
    } cases[] = {
        {refused, CURLE_COULDNT_CONNECT},
        {m_service.BaseUrl() + "/drop", CURLE_GOT_NOTHING},
        {m_service.BaseUrl() + "/cut", CURLE_PARTIAL_FILE},
        {m_service.BaseUrl() + "/slow", CURLE_OPERATION_TIMEDOUT},
        {m_service.BaseUrl() + "/big", CURLE_WRITE_ERROR},
        {m_service.BaseUrl() + "/fits", CURLE_OK},
        {"notascheme://x", CURLE_UNSUPPORTED_PROTOCOL},
    };
    for (const auto& c : cases) {
        CHttpClient client;
        EXPECT_EQ(client.Request(Wide(c.url)), c.code) << c.url;
    }
}

TEST(HttpClientTlsTest, TrustsOnlyCertificatesOfTheSystemOrTheCaFile) {
    CServiceSettingsGuard settings;
    CTestCertificates trusted;
    CTestCertificates stranger;
    CFakeService service(trusted);
    service.Answer("/s", JsonReply(200, "secure"));
    ServiceSettings().caFile = trusted.AuthorityFile().string();

    CHttpClient client;
    ASSERT_EQ(client.Request(Wide(service.BaseUrl() + "/s")), 0);
    EXPECT_EQ(client.Response(), "secure");

    ServiceSettings().caFile = stranger.AuthorityFile().string();
    CHttpClient other;
    EXPECT_EQ(other.Request(Wide(service.BaseUrl() + "/s")), CURLE_PEER_FAILED_VERIFICATION);
    ServiceSettings().caFile.clear();
    EXPECT_EQ(other.Request(Wide(service.BaseUrl() + "/s")), CURLE_PEER_FAILED_VERIFICATION);
}

}  // namespace
