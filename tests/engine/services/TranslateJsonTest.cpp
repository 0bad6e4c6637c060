/*
 * Tests the JSON helpers behind the online translator without any network. BuildTranslateRequest
 * and BuildDetectRequest make request bodies from a TransParam and text, while ParseTranslateReply
 * and ParseDetectReply read the replies. The translate parser returns the joined text when the
 * reply holds a translation member, otherwise no value. It writes a code into its error argument
 * only for a failure it recognises.
 */
#include <gtest/gtest.h>
#include <rapidjson/error/error.h>

#include <optional>

#include "engine/services/TranslateJson.h"
#include "quillora/FixedText.h"
#include "quillora/ResultCodes.h"

using quillora::engine::BuildDetectRequest;
using quillora::engine::BuildTranslateRequest;
using quillora::engine::ParseDetectReply;
using quillora::engine::ParseTranslateReply;

namespace {

using quillora::engine::CopyToFixed;

// Fills the language codes and the common profession into a zero-initialised TransParam, so the
// token and library fields stay empty.
TransParam Param(std::u16string_view from, std::u16string_view to) {
    TransParam param{};
    CopyToFixed(from, param.fromCode, std::size(param.fromCode));
    CopyToFixed(to, param.toCode, std::size(param.toCode));
    CopyToFixed(u"common", param.professionCode, std::size(param.professionCode));
    return param;
}

TEST(TranslateJsonTest, RequestHasSixMembersUnlessLibrariesOrTokenAreSet) {
    TransParam param = Param(u"zh", u"en");
    // Quotes and the line feed are escaped, the text is sent as UTF-8, and each code gets an n
    // prefix.
    EXPECT_EQ(BuildTranslateRequest(param, u"\u4f60\u597d \"x\"\n"),
              "{\"srcl\":\"nzh\",\"tgtl\":\"nen\",\"text\":\"\xe4\xbd\xa0\xe5\xa5\xbd "
              "\\\"x\\\"\\n\",\"detoken\":true,\"align\":true,\"nbest\":1}");

    CopyToFixed(u"tok", param.authToken, std::size(param.authToken));
    CopyToFixed(u"12,7", param.termLibs, std::size(param.termLibs));
    // With token, term libraries and memory libraries all set, the request gains three members
    // after nbest in that order, the token prefixed with bearer.
    CopyToFixed(u"3:0.80", param.memLibs, std::size(param.memLibs));
    EXPECT_EQ(BuildTranslateRequest(param, u"a"),
              "{\"srcl\":\"nzh\",\"tgtl\":\"nen\",\"text\":\"a\",\"detoken\":true,\"align\":true,"
              "\"nbest\":1,\"tmx_glossary_auth\":\"bearer tok\",\"tmx_glossary_libs\":\"12,7\","
              "\"tmx_mem_libs\":\"3:0.80\"}");
}

TEST(TranslateJsonTest, UnterminatedCodesAreReadNoFurtherThanTheirArrays) {
    TransParam param = Param(u"", u"en");
    // Filling every element leaves no terminator, and the request then takes each array's full
    // length, ten units here, and no more.
    std::fill(std::begin(param.fromCode), std::end(param.fromCode), u'z');
    std::fill(std::begin(param.toCode), std::end(param.toCode), u'y');
    std::string request = BuildTranslateRequest(param, u"a");
    EXPECT_NE(request.find("\"srcl\":\"nzzzzzzzzzz\""), std::string::npos) << request;
    EXPECT_NE(request.find("\"tgtl\":\"nyyyyyyyyyy\""), std::string::npos) << request;
}

TEST(TranslateJsonTest, ReplyGivesTextOrResultCode) {
    const struct {
        const char* reply;
        std::optional<std::u16string> text;
        int error;  // starts at 7: a reply that says nothing recognisable leaves it
    } cases[] = {
        {R"({"translation":[{"translated":[{"text":"A"},{"text":"B"}]},)"
         R"({"translated":[{"text":"C"}],"ret_code":0}],"translationId":"x"})",
         u"ABC", 7},
        {R"({"translation":[]})", u"", 7},
        {R"({"translation":[1,{"translated":"no"},{"translated":[2,{"text":3},{"text":"D"}]}]})",
         u"D", 7},
        {R"({"translation":{"translated":[{"text":"A"}]}})", u"", 7},
        {R"({"translation":[{"translated":[{"text":"\u00e9\ud83d\ude00"}]}]})", u"\u00e9\U0001F600",
         7},
        {"", std::nullopt, 301},
        {"<html><body>502 Bad Gateway</body></html>", std::nullopt, 303},
        {"{\"translation\":", std::nullopt, 303},
        {R"({"status":"UNAUTHORIZED","message":"token"})", std::nullopt, 40101},
        {R"({"status":"FORBIDDEN"})", std::nullopt, 40301},
        {R"({"status":"TEAPOT"})", std::nullopt, 7},
        {R"({"status":"TEAPOT","code":0})", std::nullopt, 7},
        {R"({"status":"TEAPOT","code":"40003"})", std::nullopt, 7},
        {R"({"status":"UNSUPPORTED_DIRECTION","code":40003})", std::nullopt, 40003},
        {R"({"status":"UNAUTHORIZED","code":40003})", std::nullopt, 40101},
        {R"({"status":401})", std::nullopt, 7},
        {R"({"message":"invalid api key"})", std::nullopt, 40102},
        {R"({"other":1})", std::nullopt, 7},
        {R"([1,2])", std::nullopt, 7},
        {"\"translation\"", std::nullopt, 7},
    };
    // Items that are not objects or lack a string text are skipped, and a translation that is not
    // an array gives an empty string. UNAUTHORIZED wins over a numeric code, while a code of 0 or
    // a code given as a string leaves the error as it was. An empty reply gives 301 and unparsable
    // text 303.
    for (const auto& c : cases) {
        int error = 7;
        EXPECT_EQ(ParseTranslateReply(c.reply, error), c.text) << c.reply;
        EXPECT_EQ(error, c.error) << c.reply;
    }
}

TEST(TranslateJsonTest, ARefusalOfTheServicesOwnBringsItsWords) {
    int error = 0;
    std::u16string message;
    // The optional third argument receives the reply's message when the error comes from the
    // reply's own code, here 40003.
    EXPECT_EQ(ParseTranslateReply(
                  R"({"code":40003,"status":"UNSUPPORTED_DIRECTION","message":"No engine"})", error,
                  &message),
              std::nullopt);
    EXPECT_EQ(error, 40003);
    EXPECT_EQ(message, u"No engine");
    // The refusals the engine names itself keep the engine's own words.
    message.clear();
    ParseTranslateReply(R"({"code":40101,"status":"UNAUTHORIZED","message":"token"})", error,
                        &message);
    EXPECT_EQ(error, 40101);
    EXPECT_EQ(message, u"");
}

TEST(TranslateJsonTest, InvalidUtf8InAReplyIsReplacedNotRejected) {
    int error = 0;
    // The byte 0xff is not valid UTF-8; it becomes U+FFFD and the reply still counts as success
    // with the error left at 0.
    EXPECT_EQ(
        ParseTranslateReply("{\"translation\":[{\"translated\":[{\"text\":\"a\xff\"}]}]}", error),
        u"a\ufffd");
    EXPECT_EQ(error, 0);
}

TEST(TranslateJsonTest, DeeplyNestedReplyIsNotJsonToUs) {
    // 100 KB of brackets, far below the reply bound, once overflowed the parser's stack.
    const std::string reply = R"({"translation":)" + std::string(100000, '[');
    int error = 0;
    EXPECT_EQ(ParseTranslateReply(reply, error), std::nullopt);
    // Nesting deep enough to stop the parser gives the not-JSON base code plus the parser's
    // termination code, and a detection reply nested the same way gives no value.
    EXPECT_EQ(error,
              quillora::engine::kResultTranslationNotJson + rapidjson::kParseErrorTermination);
    EXPECT_EQ(ParseDetectReply(R"({"predicted":)" + std::string(100000, '{')), std::nullopt);
}

TEST(TranslateJsonTest, DetectionReplyNamesTheLanguage) {
    EXPECT_EQ(BuildDetectRequest(u"bonjour"), "{\"text\":\"bonjour\"}");
    EXPECT_EQ(ParseDetectReply(R"({"predicted":"fr","score":0.9})"), u"fr");
    // Only a string predicted member counts, so an empty reply, an array, a number or another
    // member name give no value.
    for (const char* reply : {"", "[]", R"({"predicted":1})", R"({"language":"fr"})"}) {
        EXPECT_EQ(ParseDetectReply(reply), std::nullopt) << reply;
    }
}

}  // namespace
