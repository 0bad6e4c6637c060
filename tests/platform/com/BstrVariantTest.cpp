#include <gtest/gtest.h>

#include <cstring>

#include "platform/com/Bstr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"
#include "tests/platform/com/CountedObject.h"

namespace quillora::com {
namespace {

TEST(BstrTest, KeepsLengthPrefixAndEmbeddedZeros) {
    const char16_t text[] = {u'a', u'\0', u'b'};
    BSTR value = SysAllocStringLen(text, 3);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(SysStringLen(value), 3u);
    EXPECT_EQ(SysStringByteLen(value), 6u);
    EXPECT_EQ(value[3], u'\0');
    std::uint32_t prefix = 0;
    std::memcpy(&prefix, reinterpret_cast<const char*>(value) - 4, 4);
    EXPECT_EQ(prefix, 6u);
    EXPECT_EQ(BstrView(value), std::u16string_view(text, 3));
    SysFreeString(value);
}

TEST(BstrTest, NullIsTheEmptyString) {
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_TRUE(BstrView(nullptr).empty());
    SysFreeString(nullptr);
    CComBSTR empty;
    EXPECT_EQ(empty.Copy(), nullptr);
}

TEST(BstrTest, WrapperCopiesAndHandsOver) {
    CComBSTR original(u"Connect Class");
    CComBSTR copy = original;
    EXPECT_NE(copy.Get(), original.Get());
    EXPECT_EQ(copy, u"Connect Class");
    BSTR out = original.Detach();
    EXPECT_EQ(original.Get(), nullptr);
    CComBSTR adopted;
    adopted.Attach(out);
    EXPECT_EQ(adopted.ToString(), u"Connect Class");
}

TEST(VariantTest, CopyDuplicatesStringsAndReferencesInterfaces) {
    auto* object = new CCountedObject();
    {
        CComVariant text(u"dropDownFrom");
        CComVariant copy = text;
        EXPECT_NE(copy.bstrVal, text.bstrVal);
        EXPECT_EQ(BstrView(copy.bstrVal), u"dropDownFrom");

        CComVariant dispatch(static_cast<IDispatch*>(object));
        CComVariant second = dispatch;
        EXPECT_EQ(object->References(), 3u);
    }
    EXPECT_EQ(object->References(), 1u);
    object->Release();
}

TEST(VariantTest, ChangeTypeConvertsBetweenNumbersAndBooleans) {
    struct Case {
        CComVariant from;
        VARTYPE to;
        HRESULT result;
        double expected;
    };
    const Case cases[] = {
        {CComVariant(std::int32_t{7}), VT_BOOL, S_OK, -1},
        {CComVariant(std::int32_t{0}), VT_BOOL, S_OK, 0},
        {CComVariant(true), VT_I4, S_OK, -1},
        {CComVariant(2.5), VT_I4, S_OK, 2},  // half to even
        {CComVariant(3.5), VT_I4, S_OK, 4},
        {CComVariant(std::int32_t{40000}), VT_I2, DISP_E_OVERFLOW, 0},
        {CComVariant(), VT_I4, S_OK, 0},
        {CComVariant(u"12"), VT_I4, DISP_E_TYPEMISMATCH, 0},
    };
    for (const Case& c : cases) {
        VARIANT out;
        VariantInit(&out);
        EXPECT_EQ(VariantChangeType(&out, &c.from, 0, c.to), c.result) << c.from.vt << "->" << c.to;
        if (Succeeded(c.result)) {
            EXPECT_EQ(out.vt, c.to);
            const double value = c.to == VT_BOOL ? out.boolVal
                                 : c.to == VT_I2 ? out.iVal
                                                 : out.lVal;
            EXPECT_EQ(value, c.expected);
        }
        VariantClear(&out);
    }
}

TEST(VariantTest, ChangeTypeFollowsReferences) {
    BSTR text = SysAllocString(u"galTransToColor_7");
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_BSTR | VT_BYREF;
    byReference.pbstrVal = &text;
    CComVariant value;
    ASSERT_EQ(VariantChangeType(&value, &byReference, 0, VT_BSTR), S_OK);
    EXPECT_NE(value.bstrVal, text);
    EXPECT_EQ(BstrView(value.bstrVal), u"galTransToColor_7");
    VariantClear(&byReference);  // by-reference forms own nothing
    SysFreeString(text);
}

TEST(VariantTest, ChangeTypeAsksObjectsForTheirDispatchInterface) {
    auto* object = new CCountedObject();
    CComVariant unknown(static_cast<IUnknown*>(object));
    CComVariant dispatch;
    ASSERT_EQ(VariantChangeType(&dispatch, &unknown, 0, VT_DISPATCH), S_OK);
    EXPECT_EQ(dispatch.vt, VT_DISPATCH);
    EXPECT_EQ(dispatch.pdispVal, static_cast<IDispatch*>(object));
    EXPECT_EQ(object->References(), 3u);
    dispatch.Clear();
    unknown.Clear();
    EXPECT_EQ(object->Release(), 0u);
}

TEST(SafeArrayTest, VectorOfVariantsClearsItsElements) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 1, 2);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(SafeArrayElement(array, 0), nullptr);
    EXPECT_EQ(SafeArrayElement(array, 3), nullptr);
    VARIANT* second = SafeArrayElement(array, 2);
    ASSERT_NE(second, nullptr);
    second->vt = VT_BSTR;
    second->bstrVal = SysAllocString(u"owned by the array");
    CComVariant holder;
    holder.vt = VT_ARRAY | VT_VARIANT;
    holder.parray = array;  // cleared with the holder; leak checkers catch a miss
}

}  // namespace
}  // namespace quillora::com
