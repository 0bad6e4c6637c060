#include <gtest/gtest.h>

#include <set>

#include "engine/dialogs/settings/FontPickerComboCtrl.h"
#include "platform/ui/headless/HeadlessUser.h"

using quillora::engine::CFontPickerComboCtrl;

namespace quillora::enginetest {
namespace {

ui::DialogTemplate PickerTemplate() {
    ui::DialogTemplate source;
    source.caption = u"Picker";
    source.width = 200;
    source.height = 60;
    source.controls.push_back({25,
                               ui::ControlKind::ComboBox,
                               u"",
                               {10, 10, 120, 100},
                               ui::kStyleSort | ui::kStyleOwnerDraw});
    return source;
}

TEST(FontPickerTest, ListsEveryInstalledFamilyOnceAndMapsItemsBackToIt) {
    ASSERT_TRUE(ui::headless::UseHeadlessBackend());
    ui::CDialog dialog(PickerTemplate());
    ASSERT_TRUE(dialog.Create());
    CFontPickerComboCtrl picker;
    picker.SubclassWindow(dialog, 25);
    picker.Fill();
    picker.Fill();  // a second fill replaces the list

    std::set<std::u16string> installed;
    for (const ui::FontFamily& family : ui::EnumFontFamilies()) {
        installed.insert(family.faceName);
    }
    const int count = dialog.ComboGetCount(25);
    ASSERT_EQ(count, static_cast<int>(installed.size()));
    std::set<std::u16string> listed;
    for (int i = 0; i < count; ++i) {
        const ui::FontFamily* family = picker.GetFamily(i);
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(family->faceName, dialog.ComboGetText(25, i));
        listed.insert(family->faceName);
    }
    EXPECT_EQ(listed, installed);
    EXPECT_EQ(picker.GetFamily(count), nullptr);
    EXPECT_EQ(picker.GetFamily(-1), nullptr);

    EXPECT_FALSE(picker.GetSelectedFace());
    EXPECT_FALSE(picker.SelectFace(u"No Such Face"));
    const std::u16string last = dialog.ComboGetText(25, count - 1);
    EXPECT_TRUE(picker.SelectFace(last));
    EXPECT_EQ(picker.GetSelectedFace().value_or(u"").substr(0, last.size()), last);
}

}  // namespace
}  // namespace quillora::enginetest
