/*
 * Drives the test app's main dialog through a headless user while a fake service answers one
 * language-detection path and one Chinese-to-English translation path. Each case then checks the
 * edits, the message boxes raised and the requests the service recorded. TranslateFlowTest's SetUp
 * installs both answers after the base setup, so its tests start with detection predicting zh and
 * translation returning Hello. A test may replace an answer partway through, as the failure test
 * does with a 500 reply. The last test calls LimitSourceText directly, without the dialog.
 */
#include <string>
#include <vector>

#include "generated/TestappResourceIds.h"
#include "platform/ui/MessageBox.h"
#include "testapp/TextTranslation.h"
#include "tests/testapp/MainDlgFixture.h"

namespace quillora::testsupport {
namespace {

using namespace quillora::testapp;
using namespace quillora::testapp_ids::main_dialog;

// The fake service is told to answer these paths, and the tests compare the recorded request paths
// against them.
constexpr char kDetectPath[] = "/lang-api/v1/lang";
constexpr char kChineseToEnglishPath[] = "/mt-api/v1/common/zh-en/translate";

// Builds a 200 JSON reply that puts text at translation[0].translated[0].text. The text is spliced
// in raw, so it has to be free of quotes and backslashes for the reply to stay valid JSON.
FakeReply Translation(const std::string& text) {
    return JsonReply(200, R"({"translation":[{"translated":[{"text":")" + text + R"("}]}]})");
}

class TranslateFlowTest : public MainDlgTest {
protected:
    // The base setup runs first. The answers registered after it then hold for every request in
    // the test until a test replaces one.
    void SetUp() override {
        MainDlgTest::SetUp();
        m_service.Answer(kDetectPath, JsonReply(200, R"({"predicted":"zh"})"));
        m_service.Answer(kChineseToEnglishPath, Translation("Hello"));
    }
};

// With an empty source, Translate only raises a prompt, owned by the dialog window and with an
// empty caption. It sends no request and leaves the earlier translation text in place.
TEST_F(TranslateFlowTest, EmptySourceOnlyPrompts) {
    ASSERT_TRUE(User().Type(kTranslationEdit, u"earlier"));
    ASSERT_TRUE(User().Click(kTranslateButton));

    const auto boxes = ui::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"请输入要翻译的原文");
    EXPECT_EQ(boxes[0].caption, u"");
    EXPECT_EQ(boxes[0].owner, m_window->GetHwnd());
    EXPECT_TRUE(m_service.Requests().empty());
    EXPECT_EQ(User().Text(kTranslationEdit), u"earlier");
}

TEST_F(TranslateFlowTest, DetectsTheLanguageAndTranslatesIntoEnglish) {
    // The button and Enter (which presses the default button) do the same.
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "click");
        // Requests are cleared on each pass, so the expected count of two covers only this pass's
        // detection and translation.
        m_service.ClearRequests();
        // Emptying the translation first proves that Hello comes from this pass and not from the
        // previous one.
        ASSERT_TRUE(User().Type(kTranslationEdit, u""));
        ASSERT_TRUE(User().Type(kSourceEdit, u"你好"));
        ASSERT_TRUE(enter ? User().PressEnter() : User().Click(kTranslateButton));

        EXPECT_EQ(User().Text(kSourceEdit), u"你好");
        EXPECT_EQ(User().Text(kTranslationEdit), u"Hello");
        const auto requests = m_service.Requests();
        // Detection has to come before translation. The translation body is only searched for its
        // text field, since it may carry other fields as well.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].path, kDetectPath);
        EXPECT_EQ(requests[0].body, "{\"text\":\"\xe4\xbd\xa0\xe5\xa5\xbd\"}");
        EXPECT_EQ(requests[1].path, kChineseToEnglishPath);
        EXPECT_NE(requests[1].body.find("\"text\":\"\xe4\xbd\xa0\xe5\xa5\xbd\""),
                  std::string::npos);
    }
    EXPECT_TRUE(ui::headless::MessageBoxes().empty());
}

// 1024 characters pass silently and 1025 raise one warning. Both still send exactly 1024
// characters in both requests and leave 1024 in the source edit.
TEST_F(TranslateFlowTest, TextsLongerThanTheLimitWarnAndTranslateTheFirst1024Characters) {
    struct Case {
        std::size_t length;
        bool warns;
    };
    for (const Case& c : {Case{1024, false}, Case{1025, true}}) {
        SCOPED_TRACE(c.length);
        // Records are reset on each pass so that the box count reflects this pass alone.
        ui::headless::ResetRecords();
        m_service.ClearRequests();
        ASSERT_TRUE(User().Type(kSourceEdit, std::u16string(c.length, u'a')));
        ASSERT_TRUE(User().Click(kTranslateButton));

        const auto boxes = ui::headless::MessageBoxes();
        ASSERT_EQ(boxes.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(boxes[0].text, u"最多输入1024个字符");
            EXPECT_EQ(boxes[0].caption, u"RarezodEzozi2");
            // Only the icon bits of the style are compared, so button or other flags don't affect
            // the check.
            EXPECT_EQ(boxes[0].style & ui::MB_ICONMASK, ui::MB_ICONWARNING);
        }
        // With 1025 characters the last one is dropped, so both cases expect this same
        // 1024-character fragment.
        const std::string sent = "\"text\":\"" + std::string(1024, 'a') + "\"";
        const auto requests = m_service.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_NE(requests[0].body.find(sent), std::string::npos);
        EXPECT_NE(requests[1].body.find(sent), std::string::npos);
        EXPECT_EQ(User().Text(kSourceEdit), std::u16string(1024, u'a'));
        EXPECT_EQ(User().Text(kTranslationEdit), u"Hello");
    }
}

// A first successful run fills the translation, which makes the later emptying observable. The 500
// reply with an HTML body then replaces the translation answer for the second click.
TEST_F(TranslateFlowTest, AFailedTranslationEmptiesTheTranslationSilently) {
    ASSERT_TRUE(User().Type(kSourceEdit, u"你好"));
    ASSERT_TRUE(User().Click(kTranslateButton));
    ASSERT_EQ(User().Text(kTranslationEdit), u"Hello");

    m_service.Answer(kChineseToEnglishPath, JsonReply(500, "<html>down</html>"));
    ASSERT_TRUE(User().Click(kTranslateButton));
    EXPECT_EQ(User().Text(kTranslationEdit), u"");
    // The failure empties the field without raising any box.
    EXPECT_TRUE(ui::headless::MessageBoxes().empty());
}

// Limits by UTF-16 code units, keeping at most 1024 and dropping a surrogate pair that would
// straddle the limit.
TEST(LimitSourceTextTest, KeepsAtMost1024UnitsWithoutSplittingACharacter) {
    // One character outside the basic plane, taking two UTF-16 units. With 1022 a's it gives 1024
    // units, so only the trailing b is cut. With 1023 a's it would end at unit 1025, so the whole
    // character goes and 1023 units remain.
    const std::u16string smile = u"\U0001F600";
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"", u""},
        {std::u16string(1024, u'a'), std::u16string(1024, u'a')},
        {std::u16string(1025, u'a'), std::u16string(1024, u'a')},
        {std::u16string(1022, u'a') + smile + u"b", std::u16string(1022, u'a') + smile},
        {std::u16string(1023, u'a') + smile, std::u16string(1023, u'a')},
    };
    for (const Case& c : cases) {
        // The input size is streamed so that a failure names its case.
        EXPECT_EQ(LimitSourceText(c.text), c.expected) << c.text.size();
    }
}

}  // namespace
}  // namespace quillora::testsupport
