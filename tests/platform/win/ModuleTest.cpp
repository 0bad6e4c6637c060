#include <gtest/gtest.h>

#include "platform/text/Convert.h"
#include "platform/win/Folders.h"
#include "platform/win/Module.h"

namespace quillora::win {
namespace {

void CodeOfThisProgram() {}

TEST(ModuleTest, NamesTheFileTheCodeWasLoadedFrom) {
    const std::u16string program =
        GetModuleFilePath(reinterpret_cast<const void*>(&CodeOfThisProgram));
    EXPECT_TRUE(program.starts_with(u"/")) << text::Utf16ToUtf8(program);
    EXPECT_TRUE(program.ends_with(u"/platform_win_tests")) << text::Utf16ToUtf8(program);
    EXPECT_EQ(GetModuleBaseName(reinterpret_cast<const void*>(&CodeOfThisProgram)),
              u"platform_win_tests");

    // A function of the shared library resolves to that library, not to the program.
    EXPECT_EQ(GetModuleBaseName(reinterpret_cast<const void*>(&CreateDeepDirectory)),
              u"libplatform_win");
    EXPECT_EQ(GetModuleFilePath(nullptr), u"");
}

}  // namespace
}  // namespace quillora::win
