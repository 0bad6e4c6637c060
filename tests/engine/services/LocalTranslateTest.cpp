/*
 * Checks the offline translator. ConvertChinese maps text between the two Chinese scripts for
 * direction 1 or 2. It either allocates the result or fills the caller's buffer, and it reports
 * the result length with its terminator counted. The translation, detection and reserved calls are
 * expected to produce nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/LocalTranslate.h"

using quillora::engine::CLocalTranslate;

namespace {

TEST(LocalTranslateTest, ConvertsBetweenScriptsByDirection) {
    CLocalTranslate translator;
    const struct {
        int direction;
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {1, u"\u6f22\u5b57\u8f49\u63db", u"\u6c49\u5b57\u8f6c\u6362"},  // 漢字轉換 -> 汉字转换
        {2, u"\u6c49\u5b57\u8f6c\u6362", u"\u6f22\u5b57\u8f49\u63db"},
        {1, u"abc 123", u"abc 123"},
        {2, u"", u""},
    };
    for (const auto& c : cases) {
        // Starts at -5 so the check below proves ConvertChinese wrote it: a four-character case
        // expects 4 plus 1 for the terminator, and the empty string expects 1.
        int length = -5;
        std::unique_ptr<char16_t[]> result(
            translator.ConvertChinese(c.text, nullptr, c.direction, &length));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(std::u16string(result.get()), c.expected);
        EXPECT_EQ(length, static_cast<int>(std::u16string(c.expected).size()) + 1);
    }
}

TEST(LocalTranslateTest, WritesIntoTheCallersBuffer) {
    CLocalTranslate translator;
    char16_t buffer[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
    int length = 0;
    // Given a buffer, ConvertChinese returns that same pointer instead of allocating, and one
    // converted character plus the terminator gives length 2.
    EXPECT_EQ(translator.ConvertChinese(u"\u8f49", buffer, 1, &length), buffer);
    EXPECT_EQ(std::u16string(buffer), u"\u8f6c");
    EXPECT_EQ(length, 2);
}

TEST(LocalTranslateTest, AnyOtherDirectionGivesNullAndKeepsLength) {
    CLocalTranslate translator;
    for (int direction : {0, 3, -1}) {
        // Set to 42 so an unsupported direction is seen to leave the length untouched.
        int length = 42;
        EXPECT_EQ(translator.ConvertChinese(u"\u6f22", nullptr, direction, &length), nullptr);
        EXPECT_EQ(length, 42);
    }
}

TEST(LocalTranslateTest, TranslatesNothing) {
    CLocalTranslate translator;
    TransParam param{};
    char16_t code[10] = {};
    translator.SetParam(&param);
    translator.DetectLanguage(u"hello", code);
    EXPECT_EQ(code[0], u'\0');
    EXPECT_EQ(translator.Translate(u"hello"), nullptr);
    EXPECT_EQ(translator.TranslateWith(u"hello", &param), nullptr);
    EXPECT_EQ(translator.ReservedOperation(5), 0);
    EXPECT_EQ(translator.GetErrorCode(), 0);
}

}  // namespace
