#include <gtest/gtest.h>

#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"

namespace quillora::com {
namespace {

TEST(GuidTest, ParsesAndFormatsRegistryForm) {
    const auto guid = ParseGuid(u"{69fea891-E46D-43DA-a07a-8A1F0346B9AA}");
    ASSERT_TRUE(guid.has_value());
    EXPECT_EQ(guid->Data1, 0x69FEA891u);
    EXPECT_EQ(guid->Data2, 0xE46Du);
    EXPECT_EQ(guid->Data3, 0x43DAu);
    EXPECT_EQ(guid->Data4[0], 0xA0);
    EXPECT_EQ(guid->Data4[7], 0xAA);
    EXPECT_EQ(FormatGuid(*guid), u"{69FEA891-E46D-43DA-A07A-8A1F0346B9AA}");
    EXPECT_EQ(ParseGuid(u"69FEA891-E46D-43DA-A07A-8A1F0346B9AA"), guid);
}

TEST(GuidTest, RejectsMalformedText) {
    for (const std::u16string_view text :
         {u"", u"{}", u"{69FEA891-E46D-43DA-A07A-8A1F0346B9A}",  // one digit short
          u"{69FEA891-E46D-43DA-A07A-8A1F0346B9AAA}",            // one digit too many
          u"{69FEA891E46D-43DA-A07A-8A1F0346B9AA0}",             // dash missing
          u"{69FEA891-E46D-43DA-A07A-8A1F0346B9AG}",             // not hex
          u"{69FEA891-E46D-43DA-A07A-8A1F0346B9AA",              // brace unmatched
          u"69FEA891-E46D-43DA-A07A-8A1F0346B9AA}"}) {
        EXPECT_FALSE(ParseGuid(text).has_value()) << std::string(text.begin(), text.end());
    }
}

TEST(GuidTest, WellKnownInterfaceIdsReadAsWindowsWritesThem) {
    EXPECT_EQ(FormatGuid(IUnknown::kIid), u"{00000000-0000-0000-C000-000000000046}");
    EXPECT_EQ(FormatGuid(IDispatch::kIid), u"{00020400-0000-0000-C000-000000000046}");
}

}  // namespace
}  // namespace quillora::com
