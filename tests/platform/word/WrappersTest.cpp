#include <gtest/gtest.h>

#include "platform/word/Wrappers.h"

namespace quillora::word {
namespace {

// A shading whose calls fail with a chosen HRESULT, or remember the colour.
class CFakeShading : public Shading {
public:
    HRESULT QueryInterface(const com::IID&, void**) override { return com::E_NOINTERFACE; }
    std::uint32_t AddRef() override { return ++m_references; }
    std::uint32_t Release() override { return --m_references; }

    HRESULT get_BackgroundPatternColor(WdColor* color) override {
        *color = m_color;
        return m_result;
    }
    HRESULT put_BackgroundPatternColor(WdColor color) override {
        if (com::Succeeded(m_result)) {
            m_color = color;
        }
        return m_result;
    }

    HRESULT m_result = com::S_OK;
    WdColor m_color = wdColorAutomatic;
    std::uint32_t m_references = 0;
};

TEST(WrappersTest, FailingCallThrowsComErrorWithItsResult) {
    const HRESULT kResults[] = {com::E_FAIL, com::E_INVALIDARG, static_cast<HRESULT>(0x800A16C1u)};
    for (const HRESULT result : kResults) {
        CFakeShading fake;
        fake.m_result = result;
        {
            const CShading shading{com::ComPtr<Shading>(&fake)};
            try {
                shading.SetBackgroundPatternColor(0x00FF00);
                ADD_FAILURE() << "no ComError";
            } catch (const com::ComError& error) {
                EXPECT_EQ(error.Error(), result);
            }
        }
        EXPECT_EQ(fake.m_color, wdColorAutomatic);
        EXPECT_EQ(fake.m_references, 0u);
    }
}

TEST(WrappersTest, SucceedingCallsPassValuesThrough) {
    CFakeShading fake;
    const CShading shading{com::ComPtr<Shading>(&fake)};
    shading.SetBackgroundPatternColor(0x123456);
    EXPECT_EQ(shading.BackgroundPatternColor(), 0x123456);
    fake.m_result = com::S_FALSE;  // a success code other than S_OK is still success
    EXPECT_EQ(shading.BackgroundPatternColor(), 0x123456);
}

TEST(WrappersTest, EmptyWrapperFailsWithEPointer) {
    const CRange nothing;
    EXPECT_FALSE(nothing);
    try {
        nothing.Text();
        ADD_FAILURE() << "no ComError";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.Error(), com::E_POINTER);
    }
}

}  // namespace
}  // namespace quillora::word
