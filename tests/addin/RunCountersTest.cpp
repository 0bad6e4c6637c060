/*
 * Checks how RunCounters::Count files result codes, using a fresh object per case so each line
 * shows a single count of one. 0 goes to the first of StatusLine's five counters and 200 to the
 * second. 201, 40101, 40301 and 40003 go to the third, 301 and 40102 to the fourth, and 300, 28
 * and -1 to the fifth.
 */
#include <gtest/gtest.h>

#include "addin/document/TranslationRun.h"

namespace quillora::addin {
namespace {

TEST(RunCountersTest, EveryResultCodeLandsInItsCounter) {
    const struct {
        int result;
        const char16_t* status;
    } cases[] = {
        {0, u"成功:1 忽略:0 漏翻:0 解析:0 网络错误:0"},
        {200, u"成功:0 忽略:1 漏翻:0 解析:0 网络错误:0"},
        {201, u"成功:0 忽略:0 漏翻:1 解析:0 网络错误:0"},
        {40101, u"成功:0 忽略:0 漏翻:1 解析:0 网络错误:0"},
        {40301, u"成功:0 忽略:0 漏翻:1 解析:0 网络错误:0"},
        {40003, u"成功:0 忽略:0 漏翻:1 解析:0 网络错误:0"},
        {301, u"成功:0 忽略:0 漏翻:0 解析:1 网络错误:0"},
        {40102, u"成功:0 忽略:0 漏翻:0 解析:1 网络错误:0"},
        {300, u"成功:0 忽略:0 漏翻:0 解析:0 网络错误:1"},
        {28, u"成功:0 忽略:0 漏翻:0 解析:0 网络错误:1"},
        {-1, u"成功:0 忽略:0 漏翻:0 解析:0 网络错误:1"},
    };
    for (const auto& c : cases) {
        RunCounters counters;
        counters.Count(c.result);
        EXPECT_EQ(counters.StatusLine(), c.status) << c.result;
    }
}

}  // namespace
}  // namespace quillora::addin
