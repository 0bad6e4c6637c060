#include <gtest/gtest.h>

#include <set>

#include "platform/ui/Fonts.h"

namespace quillora::ui {
namespace {

bool Installed(const std::vector<FontFamily>& families, const std::u16string& face) {
    for (const FontFamily& family : families) {
        if (family.faceName == face) {
            return true;
        }
    }
    return false;
}

TEST(FontsTest, FamiliesAreListedOnce) {
    const auto families = EnumFontFamilies();
    ASSERT_FALSE(families.empty());
    std::set<std::u16string> names;
    for (const FontFamily& family : families) {
        EXPECT_TRUE(names.insert(family.faceName).second);
        EXPECT_FALSE(family.openType && !family.trueType);
    }
}

TEST(FontsTest, MissingWindowsFacesFallBackToInstalledOnes) {
    const auto families = EnumFontFamilies();
    const std::u16string installed = families.front().faceName;
    EXPECT_EQ(ResolveFontFace(installed), installed);
    EXPECT_EQ(ResolveFontFace(u"No Such Face, " + installed), installed);
    for (const std::u16string face : {u"宋体", u"宋体,Arial", u"MS Shell Dlg"}) {
        const std::u16string resolved = ResolveFontFace(face);
        EXPECT_TRUE(Installed(families, resolved)) << std::string(resolved.begin(), resolved.end());
    }
    // fonts-noto-cjk carries the Chinese faces.
    EXPECT_NE(ResolveFontFace(u"宋体").find(u"CJK"), std::u16string::npos);
}

}  // namespace
}  // namespace quillora::ui
