/*
 * Exercises the engine's account, translation and update clients against one shared service. Each
 * account test first calls EnsureAccount with its own name, so throttling and sign-outs in one
 * test don't reach another. The tests cover sign-in, roles, profile and service-side sign-out;
 * refused credentials and their codes; the slowdown after repeated failures; and the update check.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/services/HttpClient.h"
#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "quillora/Login.h"
#include "quillora/Update.h"
#include "tests/service/EngineClients.h"
#include "tests/service/SharedService.h"

using quillora::engine::CHttpClient;
using namespace quillora::testsupport;
using quillora::text::Utf16ToUtf8;

namespace {

class ServiceAccountTest : public ::testing::Test {
protected:
    // Obtains the shared service before each test, ahead of any client request.
    void SetUp() override { SharedService(); }
};

TEST_F(ServiceAccountTest, SignsInListsRolesAndSignsOut) {
    EnsureAccount("alice");
    CLogin login;
    ASSERT_EQ(SignIn(login, u"alice", kPassword), 0);
    EXPECT_EQ(login.IsLoginInOK(), 1);
    // A signed-in token is expected to be 64 characters.
    EXPECT_EQ(login.accessToken.size(), 64u);
    EXPECT_EQ(login.account, u"alice");
    EXPECT_GT(login.tid, 0);

    std::vector<TRole> roles;
    ASSERT_EQ(login.GetRoles(roles), 0);
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0].name, u"translator");

    CHttpClient profile;
    profile.AddHeader(u"authorization: bearer " + login.accessToken);
    ASSERT_EQ(profile.Request(CConfig::GetConfig()->GetProduct()->user), 0);
    EXPECT_NE(profile.Response().find(R"("m_strAccount":"alice")"), std::string::npos);

    // Signing out on the service ends the token there; the session forgets it locally.
    httplib::Client service(SharedService().BaseUrl());
    // Signs out with a direct HTTP request rather than through the engine, so the service's own
    // ending of the token is what gets tested.
    const httplib::Headers bearer = {{"Authorization", "bearer " + Utf16ToUtf8(login.accessToken)}};
    const auto signOut = service.Delete("/lang-api/v1/lang", bearer);
    ASSERT_TRUE(signOut);
    EXPECT_EQ(signOut->status, 200);
    // A translation carrying the ended token is expected to give 40101, and a second sign-out with
    // it 401.
    EXPECT_EQ(TranslateWithEngine(u"Hello.", u"en", u"es", login.accessToken).errorCode, 40101);
    EXPECT_EQ(service.Delete("/lang-api/v1/lang", bearer)->status, 401);
    login.DoLogout();
    EXPECT_EQ(login.IsLoginInOK(), 0);
}

TEST_F(ServiceAccountTest, RefusesWrongCredentialsWithTheirCodes) {
    EnsureAccount("bert");
    const struct {
        const char16_t* name;
        const char16_t* password;
        int result;
    } cases[] = {
        {u"bert", u"wrong password", 40020},
        {u"nobody", kPassword, 40020},  // no hint that the name is unknown
        {u"", kPassword, 40026},
        {u"bert", u"", 40026},
        {u"bert' OR '1'='1", u"' OR 1=1 --", 40020},
        {u"../../etc/passwd", u"a/b\\c%00", 40020},
    };
    // A fresh login client per case, so no refusal carries state into the next. An empty name or
    // password is expected to give 40026, and everything else 40020, an unknown name included.
    for (const auto& c : cases) {
        CLogin login;
        EXPECT_EQ(SignIn(login, c.name, c.password), c.result) << Utf16ToUtf8(c.name);
        EXPECT_EQ(login.IsLoginInOK(), 0);
        EXPECT_TRUE(login.accessToken.empty());
    }
    // The right password still works after all six refusals.
    CLogin login;
    EXPECT_EQ(SignIn(login, u"bert", kPassword), 0);
}

TEST_F(ServiceAccountTest, SlowsDownRepeatedFailedSignIns) {
    EnsureAccount("carol");
    CLogin login;
    // Four different wrong guesses, "guess number 0" to "guess number 3", built from u'0' +
    // attempt.
    for (int attempt = 0; attempt < 4; ++attempt) {
        EXPECT_EQ(SignIn(login, u"carol", u"guess number " + std::u16string(1, u'0' + attempt)),
                  40020);
    }
    // Now even the right password waits its turn.
    EXPECT_EQ(SignIn(login, u"carol", kPassword), 40034);
    // Waiting a little over a second is expected to lift the slowdown for the same account.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(SignIn(login, u"carol", kPassword), 0);
    // Another account was never slowed.
    EnsureAccount("carl");
    CLogin other;
    EXPECT_EQ(SignIn(other, u"carl", kPassword), 0);
}

TEST_F(ServiceAccountTest, AnswersTheUpdateCheck) {
    CUpdate update;
    update.SetApiUpdate(CConfig::GetConfig()->GetProduct()->update.c_str());
    char16_t version[64] = {};
    // The version buffer's size goes with it, so the client knows how much room it has.
    ASSERT_EQ(update.GetRemoteVersion(version, std::size(version)), 0);
    EXPECT_EQ(std::u16string(version), u"V2.0.1");
    EXPECT_EQ(update.NeedUpdate(), 0);
}

}  // namespace
