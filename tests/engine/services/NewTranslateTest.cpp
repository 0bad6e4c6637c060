/*
 * Tests the online translator against a fake service. The fixture points the product file at that
 * service and puts an API key and access token into the process-wide configuration. It also fills
 * a zh-to-en common TransParam and builds a CNewTranslate from the configuration's settings.
 * Translate posts a JSON body to a path built from those codes, tries a second time after a
 * failure, and returns a result that must go back through FreeResult, which the Result alias
 * arranges. GetErrorCode reports the last attempt's code, either libcurl's transfer code or one
 * read from the reply.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/services/HttpClient.h"
#include "engine/services/LocalTranslate.h"
#include "engine/services/NewTranslate.h"
#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "quillora/FixedText.h"
#include "tests/engine/services/ServiceTestSettings.h"
#include "tests/support/ServiceFixture.h"

using quillora::engine::CLocalTranslate;
using quillora::engine::CNewTranslate;
using quillora::engine::ITranslatorSettings;
using quillora::engine::kServiceUserAgent;
using quillora::engine::ServiceSettings;
using quillora::engine::TranslatorSettingsOf;

using namespace quillora::testsupport;
using quillora::engine::CopyToFixed;

namespace {

// Matches the fixture's profession code common and its zh and en codes, so the path changes if
// those do.
constexpr char kTranslatePath[] = "/mt-api/v1/common/zh-en/translate";
constexpr char kDetectPath[] = "/lang-api/v1/lang";

// Builds the reply shape the translator reads: one translation holding one translated item. The
// text is inserted unescaped, so it must not hold quotes or backslashes.
FakeReply Translation(const std::string& text) {
    return JsonReply(200, R"({"translation":[{"translated":[{"text":")" + text + R"("}]}]})");
}

// Results come from a translator and go back through that translator's FreeResult, so the deleter
// holds the pointer to the one that made them.
struct ResultDeleter {
    ITranslate* translator;
    void operator()(char16_t* result) const { translator->FreeResult(result); }
};
using Result = std::unique_ptr<char16_t[], ResultDeleter>;

class NewTranslateTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseProductFileFor(m_service);
        CConfig* config = CConfig::GetConfig();
        config->GetProduct()->SetApiKey(u"key-123");
        config->GetLogin()->accessToken = u"token-456";
        m_param = TransParam{};
        // CopyToFixed fills the fixed-size TransParam arrays, each bounded by its std::size.
        CopyToFixed(u"zh", m_param.fromCode, std::size(m_param.fromCode));
        CopyToFixed(u"en", m_param.toCode, std::size(m_param.toCode));
        CopyToFixed(u"common", m_param.professionCode, std::size(m_param.professionCode));
        m_translator = NewTranslator();
    }
    // The token lives in the process-wide login, so it is cleared to keep it out of later tests.
    void TearDown() override { CConfig::GetConfig()->GetLogin()->accessToken.clear(); }

    // A translator made after the product file is read, as the hosts make theirs.
    std::unique_ptr<CNewTranslate> NewTranslator() {
        auto translator =
            std::make_unique<CNewTranslate>(TranslatorSettingsOf(*CConfig::GetConfig()));
        translator->SetParam(&m_param);
        return translator;
    }
    Result Translate(const char16_t* text) {
        return Result(m_translator->Translate(text), ResultDeleter{m_translator.get()});
    }

    CServiceSettingsGuard m_settings;
    CFakeService m_service;
    TransParam m_param{};
    std::unique_ptr<CNewTranslate> m_translator;
};

TEST_F(NewTranslateTest, PostsTheRequestWithItsHeadersToTheProductsAddress) {
    m_service.Answer(kTranslatePath, Translation("Hello"));
    Result result = Translate(u"\u4f60\u597d");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::u16string(result.get()), u"Hello");

    std::vector<RecordedRequest> requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The body carries each code with an n prefix and the text as UTF-8, and detoken, align and
    // nbest are there even without libraries or a token.
    EXPECT_EQ(requests[0].body,
              "{\"srcl\":\"nzh\",\"tgtl\":\"nen\",\"text\":\"\xe4\xbd\xa0\xe5\xa5\xbd\","
              "\"detoken\":true,\"align\":true,\"nbest\":1}");
    std::vector<std::string> expected = {"Content-Type: application/json",  "apikey: key-123",
                                         "Authorization: bearer token-456", "charset:utf-8",
                                         "cache-control: no-cache",         "Accept: */*"};
    // Only the expected lines are kept, in the order sent, so the comparison checks that each
    // header was sent and their order while ignoring headers libcurl adds.
    std::vector<std::string> sent;
    for (const std::string& line : requests[0].headerLines) {
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) {
            sent.push_back(line);
        }
    }
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(requests[0].Header("User-Agent"), kServiceUserAgent);
}

// Texts of every translated item across every translation are joined in order, so A and B then C
// give ABC.
TEST_F(NewTranslateTest, JoinsEveryTranslatedText) {
    m_service.Answer(kTranslatePath,
                     JsonReply(200, R"({"translation":[{"translated":[{"text":"A"},{"text":"B"}]},)"
                                    R"({"translated":[{"text":"C"}]}]})"));
    Result result = Translate(u"x");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::u16string(result.get()), u"ABC");
    EXPECT_EQ(m_translator->GetErrorCode(), 0);
}

TEST_F(NewTranslateTest, TextsThatStartWithALineBreakAreNotSent) {
    // A null or empty text, or one starting with a line feed or carriage return, gives null
    // without any request and without setting an error code.
    for (const char16_t* text : {static_cast<const char16_t*>(nullptr), u"", u"\nabc", u"\rabc"}) {
        EXPECT_EQ(Translate(text), nullptr);
    }
    EXPECT_TRUE(m_service.Requests().empty());
    EXPECT_EQ(m_translator->GetErrorCode(), 0);
}

TEST_F(NewTranslateTest, RetriesOnceAndReportsTheLastAttempt) {
    // A 300 ms budget makes the delayed reply time out quickly.
    ServiceSettings().totalTimeoutMs = 300;
    FakeReply drop;
    drop.fault = FakeReply::Fault::DropBeforeReply;
    FakeReply cut = JsonReply(200, R"({"translation":[{"translated":[{"text":"cut"}]}]})");
    cut.fault = FakeReply::Fault::DropMidBody;
    FakeReply slow = Translation("late");
    slow.delay = std::chrono::seconds(20);
    const struct {
        const char* name;
        FakeReply reply;
        const char16_t* result;  // null: no result
        int error;
    } cases[] = {
        {"empty translation", JsonReply(200, R"({"translation":[]})"), u"", 0},
        {"empty body", JsonReply(200, ""), nullptr, 301},
        {"html error page", JsonReply(502, "<html>Bad Gateway</html>"), nullptr, 303},
        {"token refused", JsonReply(401, R"({"status":"UNAUTHORIZED","message":"x"})"), nullptr,
         40101},
        {"quota used up", JsonReply(403, R"({"status":"FORBIDDEN"})"), nullptr, 40301},
        {"key refused", JsonReply(401, R"({"message":"bad key"})"), nullptr, 40102},
        {"unknown status", JsonReply(500, R"({"status":"BROKEN"})"), nullptr, 0},
        {"dropped connection", drop, nullptr, CURLE_GOT_NOTHING},
        {"dropped mid-body", cut, nullptr, CURLE_PARTIAL_FILE},
        {"slower than the time-out", slow, nullptr, CURLE_OPERATION_TIMEDOUT},
    };
    // The error checked is the second attempt's. An empty translation list succeeds with an empty
    // string, an unknown status fails with code 0, an empty body gives 301, an HTML page 303, and
    // transfer failures give libcurl's code.
    for (const auto& c : cases) {
        m_service.ClearRequests();
        m_service.Answer(kTranslatePath, c.reply);
        // A fresh connection each time: libcurl itself resends once when a reused one is dropped.
        m_translator = NewTranslator();
        Result result = Translate(u"x");
        if (c.result == nullptr) {
            EXPECT_EQ(result, nullptr) << c.name;
        } else {
            ASSERT_NE(result, nullptr) << c.name;
            EXPECT_EQ(std::u16string(result.get()), c.result) << c.name;
        }
        EXPECT_EQ(m_translator->GetErrorCode(), c.error) << c.name;
        // Two requests even for the empty translation show that an empty result is tried again
        // before it is returned.
        EXPECT_EQ(m_service.Requests().size(), 2u) << c.name;
    }
}

TEST_F(NewTranslateTest, ASecondAttemptCanSucceed) {
    // AnswerOnce serves the 500 only to the first request, so the second attempt gets the
    // translation and the error code ends at 0.
    m_service.AnswerOnce(kTranslatePath, JsonReply(500, "oops"));
    m_service.Answer(kTranslatePath, Translation("fine"));
    Result result = Translate(u"x");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::u16string(result.get()), u"fine");
    EXPECT_EQ(m_translator->GetErrorCode(), 0);
    EXPECT_EQ(m_service.Requests().size(), 2u);
}

TEST_F(NewTranslateTest, OversizedReplyFailsTheTransfer) {
    // A 64-byte cap against a reply of over 100 bytes makes the transfer itself fail with
    // libcurl's write error instead of a parse code.
    ServiceSettings().maxResponseBytes = 64;
    m_service.Answer(kTranslatePath, Translation(std::string(100, 'a')));
    EXPECT_EQ(Translate(u"x"), nullptr);
    EXPECT_EQ(m_translator->GetErrorCode(), CURLE_WRITE_ERROR);
}

TEST_F(NewTranslateTest, RefusedConnectionGivesItsTransferCode) {
    CConfig::GetConfig()->GetProduct()->lanTranslate = UnreachableUrl(u"/%s/%s");
    // SetParam is called again after the address changes, before translating, so the request goes
    // to the address nothing listens on.
    m_translator->SetParam(&m_param);
    EXPECT_EQ(Translate(u"x"), nullptr);
    EXPECT_EQ(m_translator->GetErrorCode(), CURLE_COULDNT_CONNECT);
}

TEST_F(NewTranslateTest, SendsLibrariesAndTokenOnlyWhenSet) {
    m_service.Answer(kTranslatePath, Translation("ok"));
    // With an auth token and term libraries set, both follow nbest: tmx_glossary_auth with a
    // bearer prefix, then tmx_glossary_libs.
    CopyToFixed(u"t", m_param.authToken, std::size(m_param.authToken));
    CopyToFixed(u"12,7", m_param.termLibs, std::size(m_param.termLibs));
    Result result(m_translator->TranslateWith(u"x", &m_param), ResultDeleter{m_translator.get()});
    ASSERT_NE(result, nullptr);
    std::string body = m_service.Requests().at(0).body;
    EXPECT_NE(body.find(R"("nbest":1,"tmx_glossary_auth":"bearer t","tmx_glossary_libs":"12,7"})"),
              std::string::npos)
        << body;
}

TEST_F(NewTranslateTest, KeepsOneConnectionForARun) {
    // Three translations through one translator open a single connection, so the connection is
    // reused between calls.
    m_service.Answer(kTranslatePath, Translation("ok"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(Translate(u"x"), nullptr);
    }
    EXPECT_EQ(m_service.AcceptedConnections(), 1);
}

TEST_F(NewTranslateTest, DetectsLanguageWithoutTouchingTheErrorCode) {
    // A failed translation leaves error 301, which the detection below must not change.
    m_service.Answer(kTranslatePath, JsonReply(200, ""));
    EXPECT_EQ(Translate(u"x"), nullptr);
    m_service.ClearRequests();
    m_service.Answer(kDetectPath, JsonReply(200, R"({"predicted":"fr-FR-long-code"})"));
    char16_t code[10] = {};
    m_translator->DetectLanguage(u"bonjour", code);
    // The predicted code is cut to fit the ten-unit array with its terminator, so fr-FR-long-code
    // becomes fr-FR-lon.
    EXPECT_EQ(std::u16string(code), u"fr-FR-lon");
    EXPECT_EQ(m_translator->GetErrorCode(), 301);

    std::vector<RecordedRequest> requests = m_service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, R"({"text":"bonjour"})");
    EXPECT_EQ(requests[0].Header("apikey"), "key-123");
    // Detection sends the API key but no Authorization header.
    EXPECT_FALSE(requests[0].Header("Authorization").has_value());

    m_service.Answer(kDetectPath, JsonReply(500, "<html></html>"));
    // A failing detection leaves the caller's array as it was.
    char16_t untouched[10] = {u'z', u'h'};
    m_translator->DetectLanguage(u"x", untouched);
    EXPECT_EQ(std::u16string(untouched), u"zh");
}

// With no key stored, building the translator takes the configured default. It keeps it in the
// product in enciphered form and writes the product file, which then holds the enciphered form but
// not the plain key.
TEST(NewTranslateKeyTest, ProductWithoutKeyTakesTheDefaultAndSavesIt) {
    CServiceSettingsGuard settings;
    ServiceSettings().defaultApiKey = u"default-key-0001";
    CConfig* config = CConfig::GetConfig();
    config->GetProduct()->encryKey.clear();
    config->GetProduct()->apiKey.clear();
    CNewTranslate translator(TranslatorSettingsOf(*config));
    EXPECT_EQ(config->GetProduct()->GetApiKey(), u"default-key-0001");
    EXPECT_FALSE(config->GetProduct()->encryKey.empty());
    const std::string saved = ReadDataFile(config->GetProductFilePath());
    EXPECT_NE(saved.find(quillora::text::Utf16ToUtf8(config->GetProduct()->encryKey)),
              std::string::npos);
    EXPECT_EQ(saved.find("default-key-0001"), std::string::npos);
}

TEST_F(NewTranslateTest, ReadsTheConfigurationItWasGivenNotTheProcessWideOne) {
    m_service.Answer(kTranslatePath, Translation("ok"));
    CConfig own(*CConfig::GetConfig());
    own.GetProduct()->SetApiKey(u"own-key");
    own.GetLogin()->accessToken = u"own-token";
    // The configuration given at construction is read when each request is made, so a token
    // changed afterwards is the one sent.
    CNewTranslate translator(TranslatorSettingsOf(own));
    translator.SetParam(&m_param);
    // Changes after creation count, as a sign-in during a run must.
    own.GetLogin()->accessToken = u"later-token";
    Result result(translator.Translate(u"x"), ResultDeleter{&translator});
    ASSERT_NE(result, nullptr);
    const RecordedRequest request = m_service.Requests().at(0);
    EXPECT_EQ(request.Header("apikey"), "own-key");
    EXPECT_EQ(request.Header("Authorization"), "bearer later-token");
}

// Settings whose key cannot be read, as when memory runs out mid-request.
class CFailingSettings : public ITranslatorSettings {
public:
    std::u16string DetectUrl() const override { return u"http://127.0.0.1:1/detect"; }
    std::u16string TranslateUrlPattern() const override { return u"http://127.0.0.1:1/%s/%s"; }
    // Throws on every call, so both translation and detection meet an exception once they read the
    // key.
    std::u16string ApiKey() const override { throw std::runtime_error("key store gone"); }
    void EnsureApiKey() override {}
    std::u16string AccessToken() const override { return {}; }
};

TEST(NewTranslateGuardTest, AnExceptionInsideGivesTheHostNothingInsteadOfCrossingToIt) {
    TransParam param{};
    CopyToFixed(u"zh", param.fromCode, std::size(param.fromCode));
    CNewTranslate translator(std::make_unique<CFailingSettings>());
    // TranslateWith gives null and DetectLanguage leaves the code array as it was, instead of
    // letting the exception escape.
    EXPECT_EQ(translator.TranslateWith(u"x", &param), nullptr);
    char16_t code[10] = {u'z', u'h'};
    translator.DetectLanguage(u"x", code);
    EXPECT_EQ(std::u16string(code), u"zh");
}

TEST(TranslateExportsTest, KindTwoIsLocalEveryOtherKindOnline) {
    // Kinds 0, 1, 3 and -1 all give the online translator and only 2 the local one;
    // Trans_DeleteTranslate also accepts null.
    for (int kind : {0, 1, 2, 3, -1}) {
        ITranslate* translator = Trans_CreateTranslate(kind);
        ASSERT_NE(translator, nullptr);
        EXPECT_EQ(dynamic_cast<CLocalTranslate*>(translator) != nullptr, kind == 2) << kind;
        EXPECT_EQ(dynamic_cast<CNewTranslate*>(translator) != nullptr, kind != 2) << kind;
        Trans_DeleteTranslate(translator);
    }
    ITranslate* online = Trans_NewTranslate();
    EXPECT_NE(dynamic_cast<CNewTranslate*>(online), nullptr);
    Trans_DeleteTranslate(online);
    Trans_DeleteTranslate(nullptr);
    Trans_CreateTranslate(2)
        ->Destory();  // deletes itself; the sanitizers see a leak or a double free
}

}  // namespace
