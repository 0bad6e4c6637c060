#include <gtest/gtest.h>

#include <thread>

#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"

namespace quillora::com {
namespace {

ComPtr<IErrorInfo> MakeErrorInfo(const char16_t* description) {
    ComPtr<ICreateErrorInfo> create;
    EXPECT_EQ(CreateErrorInfo(create.Put()), S_OK);
    create->SetSource(u"QuilloraxPlugin.Connect");
    create->SetDescription(description);
    return create.As<IErrorInfo>();
}

TEST(ErrorInfoTest, GetHandsOverAndClearsTheThreadsError) {
    ASSERT_EQ(SetErrorInfo(0, MakeErrorInfo(u"Range is gone").Get()), S_OK);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    CComBSTR source, description;
    info->GetSource(source.Put());
    info->GetDescription(description.Put());
    EXPECT_EQ(source, u"QuilloraxPlugin.Connect");
    EXPECT_EQ(description, u"Range is gone");

    ComPtr<IErrorInfo> again;
    EXPECT_EQ(GetErrorInfo(0, again.Put()), S_FALSE);
    EXPECT_FALSE(again);
}

TEST(ErrorInfoTest, EachThreadHasItsOwnError) {
    ASSERT_EQ(SetErrorInfo(0, MakeErrorInfo(u"main thread").Get()), S_OK);
    HRESULT otherThread = E_FAIL;
    std::thread([&] {
        ComPtr<IErrorInfo> info;
        otherThread = GetErrorInfo(0, info.Put());
    }).join();
    EXPECT_EQ(otherThread, S_FALSE);
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.Put()), S_OK);
}

TEST(ErrorInfoTest, ReportErrorLeavesTheDescriptionAndReturnsTheResult) {
    constexpr IID kRange = GuidLiteral("0002095E-0000-0000-C000-000000000046");
    EXPECT_EQ(ReportError(u"Word", u"Bad range", kRange, E_INVALIDARG), E_INVALIDARG);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    GUID guid{};
    CComBSTR description;
    info->GetGUID(&guid);
    info->GetDescription(description.Put());
    EXPECT_EQ(guid, kRange);
    EXPECT_EQ(description, u"Bad range");
}

TEST(ComErrorTest, ThrowIfFailedCarriesResultAndDescription) {
    EXPECT_EQ(ThrowIfFailed(S_FALSE), S_FALSE);
    SetErrorInfo(0, MakeErrorInfo(u"The requested member of the collection does not exist.").Get());
    try {
        ThrowIfFailed(static_cast<HRESULT>(0x800A1735u));
        FAIL() << "no exception";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), static_cast<HRESULT>(0x800A1735u));
        EXPECT_EQ(error.Description(), u"The requested member of the collection does not exist.");
        EXPECT_STREQ(error.what(), "COM call failed: 0x800A1735");
    }
    ComPtr<IErrorInfo> left;
    EXPECT_EQ(GetErrorInfo(0, left.Put()), S_FALSE);
}

}  // namespace
}  // namespace quillora::com
