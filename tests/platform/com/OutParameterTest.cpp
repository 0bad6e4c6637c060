// Out-parameters a callee leaves alone, as a gallery's selected-index callback does for a colour
// that is not in its palette.

#include <gtest/gtest.h>

#include "platform/com/ComObject.h"
#include "platform/com/TypeLib.h"

namespace quillora::com {
namespace {

constexpr std::string_view kLibrary = R"({
  "name": "OutLib", "uuid": "{2E6D0F41-7A1C-4B5E-9F20-6C3B8D4A1E00}", "version": "1.0",
  "types": [
    { "kind": "interface", "name": "ISelection", "uuid": "{2E6D0F41-7A1C-4B5E-9F20-6C3B8D4A1E01}",
      "flags": ["dual"], "base": "IDispatch",
      "members": [
        { "name": "Selected", "id": 1, "params": [
            { "name": "set", "type": "VARIANT_BOOL" },
            { "name": "index", "type": "long*", "dir": "out" },
            { "name": "flag", "type": "VARIANT_BOOL*", "dir": "out" },
            { "name": "label", "type": "BSTR*", "dir": "out" } ] } ] }
  ] })";

class ISelection : public IDispatch {
public:
    static constexpr IID kIid = GuidLiteral("2E6D0F41-7A1C-4B5E-9F20-6C3B8D4A1E01");
    virtual HRESULT Selected(VARIANT_BOOL set, std::int32_t* index, VARIANT_BOOL* flag,
                             BSTR* label) = 0;

protected:
    ~ISelection() = default;
};

class CSelection final : public CComObjectBase<CSelection, ISelection> {
public:
    HRESULT Selected(VARIANT_BOOL set, std::int32_t* index, VARIANT_BOOL* flag,
                     BSTR* label) override {
        if (set != VARIANT_FALSE) {
            *index = 7;
            *flag = VARIANT_TRUE;
            *label = SysAllocString(u"seven");
        }
        return S_OK;
    }

    const CDispatchMap<ISelection>& DispatchMap() const {
        static const TypeLibrary library = [] {
            TypeLibrary loaded;
            EXPECT_EQ(LoadTypeLibrary(kLibrary, &loaded), S_OK);
            return loaded;
        }();
        static const CDispatchMap<ISelection> map = [] {
            CDispatchMap<ISelection> bound(library, u"ISelection");
            bound.Bind<&ISelection::Selected>(u"Selected");
            return bound;
        }();
        return map;
    }
};

TEST(OutParameterTest, ValuesTheCalleeLeavesAloneKeepWhatTheCallerPassed) {
    for (const bool set : {false, true}) {
        ComPtr<ISelection> selection;
        ASSERT_EQ(
            CSelection::CreateInstance(ISelection::kIid, reinterpret_cast<void**>(selection.Put())),
            S_OK);
        std::int32_t index = -1;
        VARIANT_BOOL flag = VARIANT_FALSE;
        BSTR label = nullptr;
        VARIANT arguments[4] = {};  // last first
        arguments[3].vt = VT_BOOL;
        arguments[3].boolVal = set ? VARIANT_TRUE : VARIANT_FALSE;
        arguments[2].vt = VT_I4 | VT_BYREF;
        arguments[2].plVal = &index;
        arguments[1].vt = VT_BOOL | VT_BYREF;
        arguments[1].pboolVal = &flag;
        arguments[0].vt = VT_BSTR | VT_BYREF;
        arguments[0].pbstrVal = &label;
        DISPPARAMS params{arguments, nullptr, 4, 0};
        ASSERT_EQ(selection->Invoke(1, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                    nullptr, nullptr, nullptr),
                  S_OK);
        EXPECT_EQ(index, set ? 7 : -1);
        EXPECT_EQ(flag, set ? VARIANT_TRUE : VARIANT_FALSE);
        EXPECT_EQ(BstrView(label), set ? u"seven" : u"");
        SysFreeString(label);
    }
}

}  // namespace
}  // namespace quillora::com
