#include <gtest/gtest.h>

#include "engine/dialogs/settings/ChoiceList.h"

using quillora::engine::SplitChoiceList;

namespace quillora::enginetest {
namespace {

TEST(ChoiceListTest, SplitsAtSemicolonsAndDropsEmptyPieces) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> choices;
    };
    const Case cases[] = {
        {u"Keep Original ;Turn to text;", {u"Keep Original ", u"Turn to text"}},
        {u";;Left;;Right", {u"Left", u"Right"}},
        {u"默认;左对齐", {u"默认", u"左对齐"}},
        {u"", {}},
        {u";", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitChoiceList(c.text), c.choices);
    }
}

}  // namespace
}  // namespace quillora::enginetest
