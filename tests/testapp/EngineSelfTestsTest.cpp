#include <gtest/gtest.h>

#include "testapp/EngineSelfTests.h"

namespace quillora::testapp {
namespace {

TEST(EngineSelfTestsTest, JsonSampleIsWrittenCompactly) {
    EXPECT_EQ(JsonSampleText(),
              u"{\"json\":[{\"int\":1,\"double\":1.0,\"bool\":true,\"HelloWorld\":\"hello\"}]}");
}

TEST(EngineSelfTestsTest, SampleRangesMergeIntoFourGroups) {
    EXPECT_EQ(MergedRangesText(SampleRanges()),
              u"[1]start:15,end:20\r\n"
              u"        *1 start:15,end:20\r\n"
              u"\r\n"
              u"[2]start:25,end:40\r\n"
              u"        *1 start:25,end:38\r\n"
              u"        *2 start:35,end:40\r\n"
              u"\r\n"
              u"[3]start:45,end:50\r\n"
              u"        *1 start:45,end:50\r\n"
              u"\r\n"
              u"[4]start:65,end:70\r\n"
              u"        *1 start:65,end:70\r\n"
              u"\r\n");
}

TEST(EngineSelfTestsTest, RangesJoinAGroupThatReachesTheirStart) {
    struct Case {
        std::vector<TextRange> ranges;
        std::u16string groups;  // the group lines only
    };
    const Case cases[] = {
        {{}, u""},
        // Touching ranges merge; a range inside the group keeps the group's larger end.
        {{{10, 20}, {20, 25}, {12, 14}}, u"[1]start:10,end:25"},
        {{{10, 20}, {21, 25}}, u"[1]start:10,end:20[2]start:21,end:25"},
    };
    for (const Case& c : cases) {
        std::u16string text = MergedRangesText(c.ranges);
        std::u16string groups;
        for (std::size_t at = text.find(u'['); at != std::u16string::npos;
             at = text.find(u'[', at + 1)) {
            groups += text.substr(at, text.find(u'\r', at) - at);
        }
        EXPECT_EQ(groups, c.groups);
    }
}

}  // namespace
}  // namespace quillora::testapp
