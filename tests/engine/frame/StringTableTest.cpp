#include <gtest/gtest.h>

#include "platform/win/Resources.h"

namespace quillora::win {
namespace {

TEST(StringTableTest, EveryEngineStringExistsInBothLanguages) {
    for (LANGID language : {kLangEnglishUS, kLangChinesePRC}) {
        for (int id = 112; id <= 150; ++id) {
            EXPECT_FALSE(ModuleResources().LoadString(id, language).empty())
                << language << " " << id;
        }
    }
    for (int id : {112, 113, 114, 115, 116, 135}) {
        EXPECT_TRUE(ModuleResources().LoadString(id, kLangEnglishUS).starts_with(u"https://"))
            << id;
    }
}

TEST(StringTableTest, TextsFollowTheLanguage) {
    struct Case {
        int id;
        std::u16string english;
        std::u16string chinese;
    };
    const Case cases[] = {
        {117, u"Option", u"设置"},
        {121, u"The password can not be empty", u"密码不能为空，且长度最小为4位。"},
        {132, u"Please input  digits", u"请输入数字"},
        {133, u"宋体", u"宋体"},
        {141, u"Status", u"匹配度%"},
        {148, u"Keep Original ;Turn to text;", u"非文本化处理;文本化处理;"},
        {150, u"Language ", u"语言"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModuleResources().LoadString(c.id, kLangEnglishUS), c.english) << c.id;
        EXPECT_EQ(ModuleResources().LoadString(c.id, kLangChinesePRC), c.chinese) << c.id;
    }
}

}  // namespace
}  // namespace quillora::win
