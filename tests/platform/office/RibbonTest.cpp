#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/InvokeByName.h"
#include "platform/office/Ribbon.h"

namespace quillora::office {
namespace {

using com::ComPtr;

TEST(RibbonTest, ControlIsFoundFromTheDispatchCallbacksReceive) {
    ComPtr<IRibbonControl> control;
    ASSERT_EQ(CreateRibbonControl(u"dropDownFrom", control.Put()), com::S_OK);
    // Callbacks receive the control as IDispatch and ask it for IRibbonControl.
    ComPtr<IDispatch> asDispatch = control.As<IDispatch>();
    ComPtr<IRibbonControl> again = asDispatch.As<IRibbonControl>();
    ASSERT_TRUE(again);
    com::CComBSTR id;
    ASSERT_EQ(again->get_Id(id.Put()), com::S_OK);
    EXPECT_EQ(id, u"dropDownFrom");

    com::CComVariant byName;
    ASSERT_EQ(com::InvokeByName(asDispatch.Get(), u"Id", com::DISPATCH_PROPERTYGET, {}, &byName),
              com::S_OK);
    EXPECT_EQ(com::BstrView(byName.bstrVal), u"dropDownFrom");
}

TEST(RibbonTest, InvalidationsReachTheHost) {
    std::vector<std::u16string> invalidated;
    ComPtr<IRibbonUI> ribbon;
    ASSERT_EQ(
        CreateRibbonUI([&](std::u16string_view id) { invalidated.emplace_back(id); }, ribbon.Put()),
        com::S_OK);
    com::CComBSTR control(u"galTransToColor");
    EXPECT_EQ(ribbon->InvalidateControl(control.Get()), com::S_OK);
    EXPECT_EQ(ribbon->Invalidate(), com::S_OK);
    EXPECT_EQ(ribbon->InvalidateControl(nullptr), com::E_INVALIDARG);

    // The add-in keeps the ribbon as the IDispatch its onLoad callback received.
    ComPtr<IDispatch> asDispatch = ribbon.As<IDispatch>();
    const com::CComVariant argument(u"dropDownTo");
    const com::VARIANT arguments[] = {argument};
    ASSERT_EQ(
        com::InvokeByName(asDispatch.Get(), u"InvalidateControl", com::DISPATCH_METHOD, arguments),
        com::S_OK);
    EXPECT_EQ(invalidated, (std::vector<std::u16string>{u"galTransToColor", u"", u"dropDownTo"}));
}

}  // namespace
}  // namespace quillora::office
