/*
 * End-to-end checks of translation through the engine's own translator against the shared service.
 * They cover both directions between English and Spanish, paragraph marks and spaces, term
 * libraries and memories named per request, the product's built-in key, refusals for an
 * unsupported direction and for bad keys or tokens, and language detection. The fixture calls
 * SharedService before each test and restores the built-in API key afterwards, because some tests
 * change the key of the global product configuration. TokenOf creates the account if needed and
 * signs it in.
 */
#include <gtest/gtest.h>

#include "engine/config/ServerMessages.h"
#include "engine/services/HttpClient.h"
#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "quillora/CorporaLib.h"
#include "quillora/Translate.h"
#include "tests/service/EngineClients.h"
#include "tests/service/SharedService.h"

using quillora::engine::CHttpClient;
using quillora::engine::GetServerMessage;
using namespace quillora::testsupport;
using quillora::text::Utf16ToUtf8;
using quillora::text::Utf8ToUtf16;

namespace {

// Two sentences, the second ending in "!", so a memory entry ending in "." is close to it without
// being equal.
constexpr char16_t kSentences[] = u"The red car is very fast. I like the big house!";

class ServiceTranslationTest : public ::testing::Test {
protected:
    void SetUp() override { SharedService(); }
    // Restoring the key in TearDown undoes SetApiKey even when an assertion ends a test early.
    void TearDown() override { CConfig::GetConfig()->GetProduct()->SetApiKey(kBuiltInApiKey); }

    // Signs the account in (making it first); its token.
    static std::u16string TokenOf(const std::string& name) {
        EnsureAccount(name);
        CLogin login;
        EXPECT_EQ(SignIn(login, quillora::text::Utf8ToUtf16(name), kPassword), 0);
        return login.accessToken;
    }
};

// False for an absent translation, so a refused request fails the check instead of dereferencing
// nothing.
bool Contains(const std::optional<std::u16string>& text, std::u16string_view part) {
    return text && text->find(part) != std::u16string::npos;
}

TEST_F(ServiceTranslationTest, TranslatesBothWaysBetweenEnglishAndSpanish) {
    const std::u16string token = TokenOf("dan");
    const TranslatorAnswer spanish = TranslateWithEngine(kSentences, u"en", u"es", token);
    EXPECT_EQ(spanish.errorCode, 0);
    // Checks containment, not equality, so the engine's wording of the rest may vary.
    EXPECT_TRUE(Contains(spanish.text, u"El coche rojo es muy r\u00e1pido."))
        << Utf16ToUtf8(*spanish.text);
    EXPECT_TRUE(Contains(spanish.text, u"casa grande"));
    // In the reverse direction, only the key words need to survive.
    const TranslatorAnswer english =
        TranslateWithEngine(u"El coche rojo es muy r\u00e1pido.", u"es", u"en", token);
    EXPECT_TRUE(Contains(english.text, u"red car")) << Utf16ToUtf8(english.text.value_or(u""));
}

// A paragraph's text comes with its paragraph mark; the translation the client writes into a
// paragraph of its own must not bring a second one, nor white space the engine made up.
TEST_F(ServiceTranslationTest, TranslationKeepsTheSourcesSpacesButNotItsParagraphMark) {
    const std::u16string token = TokenOf("dan");
    const struct {
        const char16_t* text;
        const char16_t* translation;
    } cases[] = {
        {u"Hello.\r", u"Hola."},
        {u"Hello. \r\n", u"Hola. "},
        {u"Hello. ", u"Hola. "},  // a part of a paragraph, followed by the next part
        {u"  Hello.", u"  Hola."},
        // Apertium drops the pronoun and keeps the space after it.
        {u"We will hire twenty engineers.\r", u"Contrataremos veinte ingenieros."},
    };
    // A trailing \r or \r\n is the paragraph mark and is dropped; spaces before or after the
    // sentence are kept as the source had them.
    for (const auto& c : cases) {
        EXPECT_EQ(TranslateWithEngine(c.text, u"en", u"es", token).text, c.translation)
            << Utf16ToUtf8(c.text);
    }
}

TEST_F(ServiceTranslationTest, EnforcesTermsAndAnswersFromMemory) {
    const std::u16string token = TokenOf("dora");
    CCorporaLib corpora;
    const CProduct* product = CConfig::GetConfig()->GetProduct();
    // A client configured like the engine's, with this account's token, used to find and fill its
    // libraries.
    corpora.InitConfig(product->las, product->lasAdd, product->exportLas, token);
    ASSERT_EQ(corpora.FetchAllList(), 0);
    int terms = 0;
    int memory = 0;
    // Among the en-es libraries, type 1 is taken as the term library and any other type as the
    // memory. A zero id after the loop means one is missing.
    for (const _Corpora& library : corpora.remoteList) {
        if (library.srcLang == u"en" && library.tgtLang == u"es") {
            (library.lasType == 1 ? terms : memory) = library.id;
        }
    }
    ASSERT_NE(terms, 0);
    ASSERT_NE(memory, 0);
    ASSERT_EQ(corpora.AddCorporaData(terms, u"red car", u"b\u00f3lido escarlata"), 0);
    ASSERT_EQ(corpora.AddCorporaData(memory, u"I like the big house.", u"Adoro la casa enorme."),
              0);
    // Term libraries are passed as a list of ids and memories as id:threshold. For example,
    // memoryAt("0.80") with memory id 7 gives "7:0.80".
    const std::u16string termString = quillora::text::Utf8ToUtf16(std::to_string(terms));
    const auto memoryAt = [&](const char* least) {
        return quillora::text::Utf8ToUtf16(std::to_string(memory) + ":" + least);
    };

    // With no libraries named, the engine's own output comes back, and the memory's sentence does
    // not.
    const TranslatorAnswer plain = TranslateWithEngine(kSentences, u"en", u"es", token);
    EXPECT_TRUE(Contains(plain.text, u"coche rojo"));
    EXPECT_FALSE(Contains(plain.text, u"Adoro"));

    const TranslatorAnswer enforced =
        TranslateWithEngine(kSentences, u"en", u"es", token, termString, memoryAt("0.80"));
    EXPECT_TRUE(Contains(enforced.text, u"b\u00f3lido escarlata")) << Utf16ToUtf8(*enforced.text);
    EXPECT_FALSE(Contains(enforced.text, u"coche rojo"));
    EXPECT_TRUE(Contains(enforced.text, u"Adoro la casa enorme.")) << Utf16ToUtf8(*enforced.text);

    // "!" instead of "." is close, but not equal: a threshold of 1 keeps the engine's sentence.
    const TranslatorAnswer strict =
        TranslateWithEngine(kSentences, u"en", u"es", token, {}, memoryAt("1.00"));
    EXPECT_FALSE(Contains(strict.text, u"Adoro"));
    EXPECT_TRUE(Contains(strict.text, u"casa grande"));

    // A memory enabled without a minimum match is sent with 0: the service's default minimum
    // applies, so the close sentence comes from the memory and the other one from the engine.
    const TranslatorAnswer unset =
        TranslateWithEngine(kSentences, u"en", u"es", token, {}, memoryAt("0.00"));
    EXPECT_TRUE(Contains(unset.text, u"coche rojo")) << Utf16ToUtf8(*unset.text);
    EXPECT_TRUE(Contains(unset.text, u"Adoro la casa enorme."));

    // Libraries of another account, or of another direction, do not apply.
    const TranslatorAnswer foreign = TranslateWithEngine(kSentences, u"en", u"es", TokenOf("doug"),
                                                         termString, memoryAt("0.50"));
    // Only the token has changed, so the same ids now name libraries that the second account does
    // not own.
    EXPECT_TRUE(Contains(foreign.text, u"coche rojo"));
    EXPECT_FALSE(Contains(foreign.text, u"Adoro"));
}

TEST_F(ServiceTranslationTest, AcceptsTheKeyTheProductDefaultCarries) {
    const std::u16string token = TokenOf("dan");
    CConfig* config = CConfig::GetConfig();
    config->InitProductFile();  // the built-in product, with its enciphered key
    // The reloaded product's translate address is pointed at the shared service, so the built-in
    // key is the one under test.
    config->GetProduct()->lanTranslate =
        Utf8ToUtf16(SharedService().BaseUrl()) + u"/mt-api/v1/%s/%s/translate";
    // The key the reloaded product gives must equal the one the service accepts.
    EXPECT_EQ(config->GetProduct()->GetApiKey(), kProductDefaultApiKey);
    EXPECT_EQ(TranslateWithEngine(u"Hello.", u"en", u"es", token).text, u"Hola.");
}

TEST_F(ServiceTranslationTest, RefusesADirectionWithoutAnEngineInWords) {
    const std::u16string token = TokenOf("dan");
    // No engine serves en to ja, so there is no text and the code is 40003.
    const TranslatorAnswer answer = TranslateWithEngine(u"Good morning.", u"en", u"ja", token);
    EXPECT_FALSE(answer.text.has_value());
    EXPECT_EQ(answer.errorCode, 40003);
    // The engine shows a code through its message table, here in the service's own words.
    const std::u16string shown = GetServerMessage(answer.errorCode);
    EXPECT_NE(shown.find(u"No engine translates en to ja"), std::u16string::npos)
        << Utf16ToUtf8(shown);

    // The raw request shows that the reply itself carries the explanation and names an available
    // direction, en-es.
    CHttpClient client;
    client.AddHeader(u"Content-Type: application/json");
    client.AddHeader(std::u16string(u"apikey: ") + kBuiltInApiKey);
    client.AddHeader(u"Authorization: bearer " + token);
    ASSERT_EQ(client.Request(quillora::text::Utf8ToUtf16(SharedService().BaseUrl()) +
                                 u"/mt-api/v1/common/en-ja/translate",
                             R"({"srcl":"nen","tgtl":"nja","text":"Good morning."})"),
              0);
    EXPECT_NE(client.Response().find("No engine translates en to ja"), std::string::npos);
    EXPECT_NE(client.Response().find("en-es"), std::string::npos);
}

TEST_F(ServiceTranslationTest, RefusesMissingOrWrongKeysAndTokens) {
    const std::u16string token = TokenOf("dan");
    // A made-up token and an empty one both give 40101.
    EXPECT_EQ(TranslateWithEngine(u"Hello.", u"en", u"es", u"0123456789abcdef").errorCode, 40101);
    EXPECT_EQ(TranslateWithEngine(u"Hello.", u"en", u"es", u"").errorCode, 40101);
    // A valid token with a wrong key gives 40102, so the key check is told apart from the token
    // check.
    CConfig::GetConfig()->GetProduct()->SetApiKey(u"00000000000000000000000000000000");
    EXPECT_EQ(TranslateWithEngine(u"Hello.", u"en", u"es", token).errorCode, 40102);

    // Without the key header at all, detection and translation refuse the same way.
    for (const char16_t* path : {u"/lang-api/v1/lang", u"/mt-api/v1/common/en-es/translate"}) {
        CHttpClient client;
        client.AddHeader(u"Authorization: bearer " + token);
        ASSERT_EQ(client.Request(quillora::text::Utf8ToUtf16(SharedService().BaseUrl()) + path,
                                 R"({"srcl":"nen","tgtl":"nes","text":"Hello."})"),
                  0);
        // The exact body is compared, and it must be the same for both endpoints.
        EXPECT_EQ(client.Response(), R"({"code":40102,"message":"apikey authentication failed"})");
    }
}

TEST_F(ServiceTranslationTest, DetectsLanguages) {
    const struct {
        const char16_t* text;
        const char16_t* code;
    } cases[] = {
        {u"The weather is lovely today and we are going to the beach.", u"en"},
        {u"El tiempo es precioso hoy y vamos a ir a la playa con mis amigos.", u"es"},
        {u"Il fait tr\u00e8s beau aujourd'hui et nous allons \u00e0 la plage.", u"fr"},
        {u"Das Wetter ist heute sch\u00f6n und wir gehen an den Strand.", u"de"},
        {u"\u4eca\u5929\u5929\u6c14\u5f88\u597d\uff0c\u6211\u4eec\u53bb\u6d77\u8fb9\u6563\u6b65"
         u"\u5427\u3002",
         u"zh"},
        {u"\u4eca\u65e5\u306f\u3068\u3066\u3082\u3044\u3044\u5929\u6c17\u3067\u3059\u306d\u3002",
         u"ja"},
        {u"\u0421\u0435\u0433\u043e\u0434\u043d\u044f \u043e\u0447\u0435\u043d\u044c "
         u"\u0445\u043e\u0440\u043e\u0448\u0430\u044f \u043f\u043e\u0433\u043e\u0434\u0430.",
         u"ru"},
    };
    // The translator object from Trans_CreateTranslate is released with Trans_DeleteTranslate; a
    // failed EXPECT in the loop does not skip that.
    ITranslate* translator = Trans_CreateTranslate(1);
    for (const auto& c : cases) {
        // The code is written into a zero-filled buffer of ten units, so the compared string ends
        // at the first NUL.
        char16_t code[10] = {};
        translator->DetectLanguage(c.text, code);
        EXPECT_EQ(std::u16string(code), c.code) << Utf16ToUtf8(c.text);
    }
    Trans_DeleteTranslate(translator);
}

}  // namespace
