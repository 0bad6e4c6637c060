#include <curl/curl.h>
#include <gtest/gtest.h>

#include "engine/services/HttpClient.h"
#include "quillora/Config.h"
#include "quillora/Update.h"
#include "tests/support/ServiceFixture.h"

using quillora::engine::kServiceUserAgent;

using namespace quillora::testsupport;

namespace {

constexpr char kUpdatePath[] = "/apis/uaa/v1/applications/WEB-PLUGIN";

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseProductFileFor(m_service);
        m_update.SetApiUpdate(CConfig::GetConfig()->GetProduct()->update.c_str());
    }

    CFakeService m_service;
    CUpdate m_update;
};

TEST_F(UpdateTest, OffersAnUpdateWhenTheVersionsDifferAndTheProductAllowsIt) {
    const struct {
        const char* reply;
        const char16_t* installed;
        int type;
        int expected;
    } cases[] = {
        {R"({"version":"V2.0.1"})", u"V2.0.1", 1, 0},
        {R"({"version":"V2.0.1"})", u"V2.0.0", 1, 1},
        {R"({"version":"V2.0.1"})", u"V2.0.0", 0, 0},
        {R"({"version":"V2.0.0"})", u"V2.0.1", 1, 1},
        {R"({"version":"v2.0.1"})", u"V2.0.1", 1, 1},
        {R"({"code":0})", u"V2.0.1", 1, 1},
        {R"({"code":0,"version":"V2.0.1"})", u"V2.0.1", 1, 1},
        {R"({"code":40034})", u"V2.0.0", 1, 0},
        {R"({"other":1})", u"V2.0.1", 1, 1},
        {"<html>502</html>", u"V2.0.0", 1, 0},
        {"", u"V2.0.0", 1, 0},
    };
    CProduct* product = CConfig::GetConfig()->GetProduct();
    for (const auto& c : cases) {
        m_service.Answer(kUpdatePath, JsonReply(200, c.reply));
        product->productVersion = c.installed;
        product->type = c.type;
        EXPECT_EQ(m_update.NeedUpdate(), c.expected) << c.reply;
    }
}

TEST_F(UpdateTest, RemoteVersionFillsTheBufferOnlyOnSuccess) {
    const std::string longVersion(80, '9');
    const struct {
        std::string reply;
        int result;
        std::u16string buffer;
    } cases[] = {
        {R"({"version":"V3.1"})", 0, u"V3.1"},
        {R"({"version":")" + longVersion + R"("})", 0, std::u16string(63, u'9')},
        {R"({"code":40034,"version":"V3"})", 40034, u"untouched"},
        {"not json", 1, u"untouched"},
    };
    for (const auto& c : cases) {
        m_service.Answer(kUpdatePath, JsonReply(200, c.reply));
        char16_t buffer[64] = u"untouched";
        EXPECT_EQ(m_update.GetRemoteVersion(buffer, std::size(buffer)), c.result) << c.reply;
        EXPECT_EQ(std::u16string(buffer), c.buffer) << c.reply;
    }
    const RecordedRequest request = m_service.Requests().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.Header("User-Agent"), kServiceUserAgent);
    EXPECT_FALSE(request.Header("Authorization").has_value());
}

TEST_F(UpdateTest, UnreachableServiceOffersNothing) {
    const std::u16string url = UnreachableUrl(u"/x");
    m_update.SetApiUpdate(url.c_str());
    char16_t buffer[64] = u"untouched";
    EXPECT_EQ(m_update.GetRemoteVersion(buffer, std::size(buffer)), CURLE_COULDNT_CONNECT);
    EXPECT_EQ(std::u16string(buffer), u"untouched");
    EXPECT_EQ(m_update.NeedUpdate(), 0);
    m_update.SetApiUpdate(nullptr);
    EXPECT_TRUE(m_update.updateUrl.empty());
}

}  // namespace
