/*
 * Exercises the sign-in session against a fake service that records each request. The fixture
 * points the product's addresses at that service and gives the session an account and password.
 * Tests then drive DoLogin, DoLogout, NeedAutoLogin, GetRoles and the password cipher. Replies are
 * canned per path, so each test picks the service's answer and then checks the result code,
 * loginStatus, the token kept and the query sent. CServiceSettingsGuard puts back the shared
 * service settings, such as a shortened time-out, when the test ends.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include "engine/services/HttpClient.h"
#include "quillora/Config.h"
#include "quillora/Login.h"
#include "tests/engine/services/ServiceTestSettings.h"
#include "tests/support/ServiceFixture.h"

using quillora::engine::kServiceUserAgent;
using quillora::engine::ServiceSettings;

using namespace quillora::testsupport;
using quillora::text::COleDateTime;
using quillora::text::DateTimeStatus;

namespace {

constexpr char kLoginPath[] = "/apis/uaa/v2/login";
// %2D is the percent-encoded hyphen of the fixture's account u-ser, so the roles request is
// matched by its encoded path.
constexpr char kRolesPath[] = "/apis/uaa/v1/user/username/u%2Dser";

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before InitApi so the product addresses passed to the session already point at
        // m_service.
        UseProductFileFor(m_service);
        const CProduct* product = CConfig::GetConfig()->GetProduct();
        m_login.InitApi(product->init, product->login, product->logout, product->user);
        m_login.account = u"u-ser";
        m_login.SetPassword(u"secret");
    }

    CServiceSettingsGuard m_settings;
    CFakeService m_service;
    CLogin m_login;
};

TEST_F(LoginTest, SignsInWithEncodedCredentialsAndKeepsWhatTheServiceReturns) {
    m_service.Answer(kLoginPath,
                     JsonReply(200, R"({"access_token":"T1","m_strAccount":"acct","tid":5})"));
    m_login.account = u"a b&c";
    m_login.SetPassword(u"p w&d_x.y");
    EXPECT_EQ(m_login.DoLogin(0), 0);
    EXPECT_EQ(m_login.IsLoginInOK(), 1);
    EXPECT_EQ(m_login.accessToken, u"T1");
    EXPECT_EQ(m_login.account, u"acct");
    EXPECT_EQ(m_login.tid, 5);

    const RecordedRequest request = m_service.Requests().at(0);
    EXPECT_EQ(request.method, "GET");
    // The query shows the encoding used: a space becomes +, & becomes %26, and _ and . are escaped
    // as %5F and %2E, so the account a b&c is sent as a+b%26c.
    EXPECT_EQ(request.query, "username=a+b%26c&password=p+w%26d%5Fx%2Ey&appId=WEB-PLUGIN");
    EXPECT_EQ(request.Header("User-Agent"), kServiceUserAgent);
    EXPECT_FALSE(request.Header("Authorization").has_value());

    // A copy made after sign-in carries the token and the signed-in state with it.
    CLogin copy(m_login);
    EXPECT_EQ(copy.accessToken, u"T1");
    EXPECT_EQ(copy.IsLoginInOK(), 1);
    EXPECT_EQ(m_login.DoLogout(), 1);
    EXPECT_EQ(m_login.IsLoginInOK(), 0);
}

TEST_F(LoginTest, EveryFailureEndsInItsCodeAndLeavesTheSessionSignedOut) {
    // Shortened so the reply delayed by 20 seconds ends in a time-out quickly instead of stalling
    // the run.
    ServiceSettings().totalTimeoutMs = 300;
    FakeReply drop;
    drop.fault = FakeReply::Fault::DropBeforeReply;
    FakeReply cut = JsonReply(200, R"({"access_token":"never-whole"})");
    cut.fault = FakeReply::Fault::DropMidBody;
    FakeReply slow = JsonReply(200, R"({"access_token":"late"})");
    slow.delay = std::chrono::seconds(20);
    const struct {
        const char* name;
        FakeReply reply;
        int result;
        const char16_t* token;  // after the attempt; it starts as "old"
    } cases[] = {
        {"token without code", JsonReply(200, R"({"access_token":"T2"})"), 0, u"T2"},
        {"wrong password", JsonReply(200, R"({"code":40020})"), 40020, u"old"},
        {"code and token", JsonReply(401, R"({"code":40022,"access_token":"T3"})"), 40022, u"T3"},
        {"html error page", JsonReply(500, "<html><body>Error</body></html>"), 1, u"old"},
        {"empty body", JsonReply(200, ""), 1, u"old"},
        {"json error page", JsonReply(500, R"({"error":"Internal Server Error"})"), 1, u"old"},
        {"array", JsonReply(200, "[]"), 1, u"old"},
        {"code not a number", JsonReply(200, R"({"code":"40020"})"), 1, u"old"},
        {"invalid utf-8", JsonReply(200, "{\"access_token\":\"T\xff\"}"), 0, u"T\ufffd"},
        {"dropped", drop, CURLE_GOT_NOTHING, u"old"},
        {"dropped mid-body", cut, CURLE_PARTIAL_FILE, u"old"},
        {"too slow", slow, CURLE_OPERATION_TIMEDOUT, u"old"},
    };
    // The table shows the token is replaced whenever the reply carries one, even beside a failure
    // code, and kept otherwise. A result of 0 is the only one that counts as signed in; unreadable
    // or non-object replies give 1, and transfer failures give libcurl's code.
    for (const auto& c : cases) {
        m_service.Answer(kLoginPath, c.reply);
        // Each case signs in on a fresh copy of the fixture's session, so a token or status from
        // one case does not reach the next.
        CLogin login(m_login);
        login.accessToken = u"old";
        EXPECT_EQ(login.DoLogin(1), c.result) << c.name;
        EXPECT_EQ(login.loginStatus, c.result) << c.name;
        EXPECT_EQ(login.IsLoginInOK(), c.result == 0 ? 1 : 0) << c.name;
        EXPECT_EQ(login.accessToken, c.token) << c.name;
    }
}

TEST_F(LoginTest, AttemptTimesAreSetBeforeTheRequest) {
    const COleDateTime longAgo(2020, 1, 2, 3, 4, 5);
    // The pattern keeps its two %s placeholders but points at an address nothing listens on, so
    // each attempt ends in a refused connection.
    m_login.loginUrl = UnreachableUrl(u"/%s/%s");
    m_login.lastLoginTime = longAgo;
    m_login.lastUseTime = longAgo;
    // DoLogin(1) moves only lastUseTime, while DoLogin(0) also moves lastLoginTime. Both happen
    // even though the request then fails, so the times are set before the request.
    EXPECT_EQ(m_login.DoLogin(1), CURLE_COULDNT_CONNECT);
    EXPECT_EQ(m_login.lastLoginTime, longAgo);
    EXPECT_GT(m_login.lastUseTime.GetValue(), longAgo.GetValue());

    EXPECT_EQ(m_login.DoLogin(0), CURLE_COULDNT_CONNECT);
    EXPECT_GT(m_login.lastLoginTime.GetValue(), longAgo.GetValue());
    EXPECT_EQ(m_login.IsLoginInOK(), 0);
}

TEST(LoginAutoTest, SignsInAutomaticallyWithinExpireDaysOfTheLastManualSignIn) {
    const double today = COleDateTime::GetCurrentTime().GetValue();
    // Boundaries: 7 days ago with expire 7 still signs in, 8 does not, and a future time of -3
    // days does. 365 and 366 days ago give 0, though comparing day of year alone would match.
    // autoLogin 0 or an empty account give 0, and autoLogin 2 acts like 1.
    const struct {
        int autoLogin;
        const char16_t* account;
        double daysAgo;
        int expire;
        int expected;
    } cases[] = {
        {1, u"u", 7, 7, 1},   {1, u"u", 8, 7, 0},  {1, u"u", 0, 7, 1},
        {1, u"u", 366, 7, 0},  // a year and a day: the day of the year alone would say 1
        {1, u"u", 365, 7, 0}, {1, u"u", -3, 7, 1}, {1, u"u", 30, 30, 1},
        {0, u"u", 1, 7, 0},   {1, u"", 1, 7, 0},   {2, u"u", 1, 7, 1},
    };
    for (const auto& c : cases) {
        CLogin login;
        login.autoLogin = c.autoLogin;
        login.account = c.account;
        login.expire = c.expire;
        login.lastLoginTime = COleDateTime(today - c.daysAgo);
        EXPECT_EQ(login.NeedAutoLogin(), c.expected) << c.daysAgo << " days, expire " << c.expire;
    }
    CLogin invalid;
    invalid.account = u"u";
    invalid.lastLoginTime = COleDateTime(today);
    // An invalid last sign-in time refuses automatic sign-in, while IsAutoLogin still reports 1.
    invalid.lastLoginTime.SetStatus(DateTimeStatus::invalid);
    EXPECT_EQ(invalid.NeedAutoLogin(), 0);
    EXPECT_EQ(invalid.IsAutoLogin(), 1);
}

TEST(LoginPasswordTest, KeepsThePasswordEncipheredAndGivesItBack) {
    // Each password must round-trip through encryptedPassword alone, since a fresh session given
    // only that field recovers it; the cases vary length, spaces, & and non-Latin text.
    for (const char16_t* password :
         {u"abcd", u"p w&d", u"\u5bc6\u7801\u5f88\u957f", u"1234567890123"}) {
        CLogin login;
        login.SetPassword(password);
        EXPECT_FALSE(login.encryptedPassword.empty());
        CLogin restored;
        restored.encryptedPassword = login.encryptedPassword;
        EXPECT_EQ(restored.GetPassword(), password);
    }
    CLogin login;
    login.SetPassword(u"first-one");
    const std::u16string stored = login.encryptedPassword;
    // An empty password is ignored, so the stored cipher text and the password it gives back stay
    // those of the earlier call.
    login.SetPassword(u"");
    EXPECT_EQ(login.encryptedPassword, stored);
    EXPECT_EQ(login.GetPassword(), u"first-one");
}

TEST_F(LoginTest, FetchesRoles) {
    const struct {
        const char* reply;
        int result;
        std::size_t roles;
    } cases[] = {
        {R"([{"id":1,"name":"admin"},{"name":"guest"},{"id":3}])", 0, 3},
        {R"({"code":40100})", 40100, 0},
        {R"({"roles":[]})", 0, 0},
        {"<html></html>", 1, 0},
        {"7", 0, 0},
    };
    // An object with a numeric code gives that code and no roles, an object without one or a bare
    // number gives 0 and no roles, and unparsable text gives 1.
    for (const auto& c : cases) {
        m_service.Answer(kRolesPath, JsonReply(200, c.reply));
        std::vector<TRole> roles;
        EXPECT_EQ(m_login.GetRoles(roles), c.result) << c.reply;
        EXPECT_EQ(roles.size(), c.roles) << c.reply;
    }
    // Roles already in the vector are kept and the fetched ones are appended after them, so index
    // 0 stays the prior entry; a role sent without id reads as 0.
    std::vector<TRole> roles{{9, u"kept"}};
    m_service.Answer(kRolesPath, JsonReply(200, R"([{"id":1,"name":"admin"},{"name":"guest"}])"));
    EXPECT_EQ(m_login.GetRoles(roles), 0);
    ASSERT_EQ(roles.size(), 3u);
    EXPECT_EQ(roles[1].id, 1);
    EXPECT_EQ(roles[1].name, u"admin");
    EXPECT_EQ(roles[2].id, 0);
    EXPECT_EQ(roles[2].name, u"guest");
    // The roles request sends only the password from SetUp as its query.
    EXPECT_EQ(m_service.Requests().back().query, "password=secret");
}

TEST(LoginExportTest, ReportsTheConfigurationsSession) {
    CLogin* login = CConfig::GetConfig()->GetLogin();
    // The process-wide session is shared, so its status is saved and put back at the end.
    // Trans_IsLoginOk gives 1 only when loginStatus is 0, the reverse sense of the status code.
    const int saved = login->loginStatus;
    login->loginStatus = 1;
    EXPECT_EQ(Trans_IsLoginOk(), 0);
    login->loginStatus = 0;
    EXPECT_EQ(Trans_IsLoginOk(), 1);
    login->loginStatus = 40020;
    EXPECT_EQ(Trans_IsLoginOk(), 0);
    login->loginStatus = saved;
}

}  // namespace
