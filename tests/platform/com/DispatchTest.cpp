#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/InvokeByName.h"
#include "platform/com/TypeLib.h"
#include "tests/platform/com/CountedObject.h"

namespace quillora::com {
namespace {

constexpr std::string_view kLibrary = R"({
  "name": "CallbackLib", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B10}", "version": "1.0",
  "lcid": 1033, "helpstring": "Callback 1.0 Type Library",
  "types": [
    { "kind": "interface", "name": "ICallback", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B11}",
      "flags": ["dual", "oleautomation"], "base": "IDispatch",
      "members": [
        { "name": "OnLoad", "id": 1, "params": [ { "name": "ribbon", "type": "IDispatch*" } ] },
        { "name": "GetLabel", "id": 15, "params": [
            { "name": "control", "type": "IDispatch*" },
            { "name": "label", "type": "BSTR*", "dir": "out,retval" } ] },
        { "name": "SelectClick", "id": 51, "params": [
            { "name": "control", "type": "IDispatch*" },
            { "name": "selectedId", "type": "BSTR*" },
            { "name": "selectedIndex", "type": "long" } ] },
        { "name": "Toggle", "id": 34, "params": [
            { "name": "control", "type": "IDispatch*" },
            { "name": "pressed", "type": "VARIANT_BOOL" } ] },
        { "name": "GetCount", "id": 101, "params": [
            { "name": "control", "type": "IDispatch*" },
            { "name": "count", "type": "long*", "dir": "out" } ] },
        { "name": "GetObject", "id": 104, "params": [
            { "name": "object", "type": "IDispatch**", "dir": "out,retval" } ] },
        { "name": "Fail", "id": 200 }
      ] },
    { "kind": "interface", "name": "ICallback2", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B14}",
      "flags": ["dual"], "base": "ICallback", "members": [ { "name": "Extra", "id": 300 } ] },
    { "kind": "coclass", "name": "Callback", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B12}",
      "flags": ["creatable"], "interfaces": [ { "name": "ICallback", "default": true } ] }
  ] })";

class ICallback : public IDispatch {
public:
    static constexpr IID kIid = GuidLiteral("5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B11");
    virtual HRESULT OnLoad(IDispatch* ribbon) = 0;
    virtual HRESULT GetLabel(IDispatch* control, BSTR* label) = 0;
    virtual HRESULT SelectClick(IDispatch* control, BSTR* selectedId, std::int32_t index) = 0;
    virtual HRESULT Toggle(IDispatch* control, VARIANT_BOOL pressed) = 0;
    virtual HRESULT GetCount(IDispatch* control, std::int32_t* count) = 0;
    virtual HRESULT GetObject(IDispatch** object) = 0;
    virtual HRESULT Fail() = 0;

protected:
    ~ICallback() = default;
};

class ICallback2 : public ICallback {
public:
    virtual HRESULT Extra() = 0;

protected:
    ~ICallback2() = default;
};

// A second dual interface on the same object, as an add-in object carries several.
class IExtension : public IDispatch {
public:
    static constexpr IID kIid = GuidLiteral("5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B13");
    virtual HRESULT Ping(std::int32_t* pong) = 0;

protected:
    ~IExtension() = default;
};

const TypeLibrary& Library() {
    static const TypeLibrary library = [] {
        TypeLibrary loaded;
        EXPECT_EQ(LoadTypeLibrary(kLibrary, &loaded), S_OK);
        return loaded;
    }();
    return library;
}

class CCallback final : public CComObjectBase<CCallback, ICallback, IExtension> {
public:
    HRESULT OnLoad(IDispatch* ribbon) override {
        m_calls.push_back(u"OnLoad");
        m_ribbon = ribbon;
        return S_OK;
    }
    HRESULT GetLabel(IDispatch*, BSTR* label) override {
        *label = SysAllocString(u"Login");
        return S_OK;
    }
    HRESULT SelectClick(IDispatch*, BSTR* selectedId, std::int32_t index) override {
        m_calls.push_back(std::u16string(BstrView(*selectedId)) + u"#" +
                          static_cast<char16_t>(u'0' + index));
        return S_OK;
    }
    HRESULT Toggle(IDispatch*, VARIANT_BOOL pressed) override {
        m_calls.push_back(pressed == VARIANT_TRUE ? u"pressed" : u"released");
        return S_OK;
    }
    HRESULT GetCount(IDispatch*, std::int32_t* count) override {
        *count = 60;
        return S_OK;
    }
    HRESULT GetObject(IDispatch** object) override {
        m_object.AddRef();
        *object = &m_object;
        return S_OK;
    }
    HRESULT Ping(std::int32_t* pong) override {
        *pong = 1;
        return S_OK;
    }
    HRESULT Fail() override {
        ComPtr<ICreateErrorInfo> create;
        CreateErrorInfo(create.Put());
        create->SetDescription(u"nothing selected");
        SetErrorInfo(0, create.As<IErrorInfo>().Get());
        return E_ACCESSDENIED;
    }

    std::vector<std::u16string> m_calls;
    IDispatch* m_ribbon = nullptr;
    CCountedObject m_object;

    const CDispatchMap<ICallback>& DispatchMap() const {
        static const CDispatchMap<ICallback> map = [] {
            CDispatchMap<ICallback> bound(Library(), u"ICallback");
            bound.Bind<&ICallback::OnLoad>(u"OnLoad")
                .Bind<&ICallback::GetLabel>(u"GetLabel")
                .Bind<&ICallback::SelectClick>(u"SelectClick")
                .Bind<&ICallback::Toggle>(u"Toggle")
                .Bind<&ICallback::GetCount>(u"GetCount")
                .Bind<&ICallback::GetObject>(u"GetObject")
                .Bind<&ICallback::Fail>(u"Fail");
            return bound;
        }();
        return map;
    }
};

DISPID IdOf(IDispatch& object, const char16_t* name) {
    std::u16string text(name);
    char16_t* names[] = {text.data()};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(object.GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << id;
    return id;
}

// Calls like Office does: arguments in reverse order, the return value in `result`.
HRESULT Call(IDispatch& object, const char16_t* name, std::vector<VARIANT> reversed,
             VARIANT* result = nullptr, EXCEPINFO* exception = nullptr,
             std::uint32_t* argumentError = nullptr) {
    DISPPARAMS params{reversed.data(), nullptr, static_cast<std::uint32_t>(reversed.size()), 0};
    return object.Invoke(IdOf(object, name), GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                         &params, result, exception, argumentError);
}

// The object's IDispatch, as QueryInterface hands it out.
IDispatch& AsDispatch(CCallback& callback) {
    return *static_cast<ICallback*>(&callback);
}

VARIANT Dispatch(IDispatch* value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = value;
    return v;
}

TEST(TypeLibraryTest, ReadsTypesMembersAndParameterKinds) {
    const TypeLibrary& library = Library();
    EXPECT_EQ(library.name, u"CallbackLib");
    EXPECT_EQ(library.majorVersion, 1);
    EXPECT_EQ(library.lcid, 1033u);
    const TypeDescription* callback = library.Find(u"icallback");
    ASSERT_NE(callback, nullptr);
    EXPECT_EQ(callback->flags, kTypeDual | kTypeOleAutomation);
    ASSERT_EQ(callback->members.size(), 7u);
    const ParamDescription& label = callback->members[1].params[1];
    EXPECT_EQ(label.type, VT_BSTR);
    EXPECT_TRUE(label.byReference);
    EXPECT_EQ(label.direction, ParamDirection::RetVal);
    const TypeDescription* coclass =
        library.Find(GuidLiteral("5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B12"));
    ASSERT_NE(coclass, nullptr);
    EXPECT_TRUE(coclass->implemented.at(0).isDefault);
}

TEST(TypeLibraryTest, RejectsMalformedSources) {
    const std::string_view sources[] = {
        "not json",
        R"({"uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B10}"})",  // no name
        R"({"name": "L", "uuid": "{5B3C1E9A}"})",
        R"({"name": "L", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B10}", "types": [
            {"kind": "interface", "name": "I", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B11}",
             "members": [{"name": "M", "id": 1, "params": [{"name": "p", "type": "IStream*"}]}]}]})",
        R"({"name": "L", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B10}", "types": [
            {"kind": "interface", "name": "I", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B11}",
             "members": [{"name": "M", "id": 1, "params": [{"name": "p", "type": "long", "dir": "out"}]}]}]})",
        R"({"name": "L", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B10}", "types": [
            {"kind": "interface", "name": "I", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B11}",
             "members": [{"name": "A", "id": 1}, {"name": "B", "id": 1}]}]})",
        // Elements that are not objects where objects belong.
        R"({"name": "L", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B10}", "types": [
            {"kind": "interface", "name": "I", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B11}",
             "members": [7]}]})",
        R"({"name": "L", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B10}", "types": [
            {"kind": "interface", "name": "I", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B11}",
             "members": [{"name": "M", "id": 1, "params": ["long"]}]}]})",
        R"({"name": "L", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B10}", "types": [
            {"kind": "coclass", "name": "C", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B11}",
             "interfaces": [null]}]})",
        // A lone surrogate reads as U+FFFD, which names no type.
        R"({"name": "L", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B10}", "types": [
            {"kind": "interface", "name": "I", "uuid": "{5B3C1E9A-0C55-4F0B-9E61-1D4A8F2C7B11}",
             "members": [{"name": "M", "id": 1, "params": [{"name": "p", "type": "\uDC00*"}]}]}]})",
    };
    const std::string deep = "{\"name\": " + std::string(100000, '[');
    std::vector<std::string_view> all(std::begin(sources), std::end(sources));
    all.push_back(deep);
    for (const std::string_view source : all) {
        TypeLibrary library;
        std::string error;
        EXPECT_EQ(LoadTypeLibrary(source, &library, &error), TYPE_E_CANTLOADLIBRARY) << source;
        EXPECT_FALSE(error.empty());
    }
}

TEST(DispatchTest, NamesResolveWithoutRegardToCase) {
    const auto callback = ComPtr<CCallback>::Attach(new CCallback());
    std::u16string member = u"selectclick", param = u"SELECTEDINDEX", unknown = u"nope";
    char16_t* names[] = {member.data(), param.data(), unknown.data()};
    DISPID ids[3];
    EXPECT_EQ(callback->GetIDsOfNames(GUID_NULL, names, 3, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 51);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], DISPID_UNKNOWN);
    std::u16string missing = u"GetColorItemCount";
    char16_t* missingNames[] = {missing.data()};
    EXPECT_EQ(callback->GetIDsOfNames(GUID_NULL, missingNames, 1, 0, ids), DISP_E_UNKNOWNNAME);
}

TEST(DispatchTest, EveryDualInterfaceAnswersWithTheFirstOnesMembers) {
    const auto callback = ComPtr<CCallback>::Attach(new CCallback());
    void* dispatch = nullptr;
    ASSERT_EQ(callback->QueryInterface(IDispatch::kIid, &dispatch), S_OK);
    EXPECT_EQ(dispatch, static_cast<IDispatch*>(static_cast<ICallback*>(callback.Get())));
    static_cast<IUnknown*>(dispatch)->Release();

    IDispatch& second = *static_cast<IExtension*>(callback.Get());
    EXPECT_EQ(IdOf(second, u"Toggle"), 34);
    CComVariant pressed(false);
    ASSERT_EQ(Call(second, u"Toggle", {pressed, Dispatch(nullptr)}), S_OK);
    EXPECT_EQ(callback->m_calls, std::vector<std::u16string>{u"released"});
}

TEST(DispatchTest, ArgumentsArriveInDeclarationOrder) {
    const auto callback = ComPtr<CCallback>::Attach(new CCallback());
    CCountedObject control;
    BSTR id = SysAllocString(u"zh");
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_BSTR | VT_BYREF;
    byReference.pbstrVal = &id;
    CComVariant index(std::int32_t{3});
    // Last argument first, as DISPPARAMS orders them.
    ASSERT_EQ(Call(AsDispatch(*callback), u"SelectClick", {index, byReference, Dispatch(&control)}),
              S_OK);
    // A plain BSTR serves a by-reference [in] parameter too, and a long serves a VARIANT_BOOL.
    CComVariant plain(u"en");
    ASSERT_EQ(Call(AsDispatch(*callback), u"SelectClick", {index, plain, Dispatch(&control)}),
              S_OK);
    ASSERT_EQ(
        Call(AsDispatch(*callback), u"Toggle", {CComVariant(std::int32_t{1}), Dispatch(&control)}),
        S_OK);
    EXPECT_EQ(callback->m_calls, (std::vector<std::u16string>{u"zh#3", u"en#3", u"pressed"}));
    EXPECT_EQ(control.References(), 1u);
    SysFreeString(id);
}

TEST(DispatchTest, OutValuesComeBackThroughResultAndReferences) {
    const auto callback = ComPtr<CCallback>::Attach(new CCallback());
    CComVariant label;
    ASSERT_EQ(Call(AsDispatch(*callback), u"GetLabel", {Dispatch(nullptr)}, &label), S_OK);
    EXPECT_EQ(label.vt, VT_BSTR);
    EXPECT_EQ(BstrView(label.bstrVal), u"Login");

    std::int32_t count = 0;
    VARIANT out;
    VariantInit(&out);
    out.vt = VT_I4 | VT_BYREF;
    out.plVal = &count;
    ASSERT_EQ(Call(AsDispatch(*callback), u"GetCount", {out, Dispatch(nullptr)}), S_OK);
    EXPECT_EQ(count, 60);

    CComVariant inVariant;
    VARIANT outVariant;
    VariantInit(&outVariant);
    outVariant.vt = VT_VARIANT | VT_BYREF;
    outVariant.pvarVal = &inVariant;
    ASSERT_EQ(Call(AsDispatch(*callback), u"GetCount", {outVariant, Dispatch(nullptr)}), S_OK);
    EXPECT_EQ(inVariant.vt, VT_I4);
    EXPECT_EQ(inVariant.lVal, 60);

    CComVariant object;
    ASSERT_EQ(Call(AsDispatch(*callback), u"GetObject", {}, &object), S_OK);
    EXPECT_EQ(object.vt, VT_DISPATCH);
    EXPECT_EQ(object.pdispVal, &callback->m_object);
    EXPECT_EQ(callback->m_object.References(), 2u);
    object.Clear();
    EXPECT_EQ(callback->m_object.References(), 1u);
}

TEST(DispatchTest, InvokeByNameTakesArgumentsInDeclarationOrder) {
    const auto callback = ComPtr<CCallback>::Attach(new CCallback());
    std::int32_t count = 0;
    VARIANT out;
    VariantInit(&out);
    out.vt = VT_I4 | VT_BYREF;
    out.plVal = &count;
    const VARIANT arguments[] = {Dispatch(nullptr), out};
    ASSERT_EQ(InvokeByName(&AsDispatch(*callback), u"getcount", DISPATCH_METHOD, arguments), S_OK);
    EXPECT_EQ(count, 60);
    EXPECT_EQ(InvokeByName(&AsDispatch(*callback), u"Missing", DISPATCH_METHOD, {}),
              DISP_E_UNKNOWNNAME);
    EXPECT_EQ(InvokeByName(nullptr, u"GetCount", DISPATCH_METHOD, {}), E_POINTER);
}

TEST(DispatchTest, MismatchedCallsAreRefused) {
    const auto callback = ComPtr<CCallback>::Attach(new CCallback());
    CComVariant text(u"not a number");
    std::uint32_t argumentError = 99;
    EXPECT_EQ(Call(AsDispatch(*callback), u"Toggle", {text, Dispatch(nullptr)}, nullptr, nullptr,
                   &argumentError),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argumentError, 0u);
    EXPECT_EQ(Call(AsDispatch(*callback), u"Toggle", {Dispatch(nullptr)}), DISP_E_BADPARAMCOUNT);
    CComVariant notByReference(std::int32_t{0});
    EXPECT_EQ(Call(AsDispatch(*callback), u"GetCount", {notByReference, Dispatch(nullptr)}),
              DISP_E_TYPEMISMATCH);

    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(
        callback->Invoke(999, GUID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
        DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(
        callback->Invoke(200, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
        DISP_E_MEMBERNOTFOUND);
    EXPECT_TRUE(callback->m_calls.empty());
}

TEST(DispatchTest, FailingMemberIsReportedAsException) {
    const auto callback = ComPtr<CCallback>::Attach(new CCallback());
    EXCEPINFO exception{};
    ASSERT_EQ(Call(AsDispatch(*callback), u"Fail", {}, nullptr, &exception), DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, E_ACCESSDENIED);
    EXPECT_EQ(BstrView(exception.bstrDescription), u"nothing selected");
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    EXPECT_EQ(Call(AsDispatch(*callback), u"Fail", {}), E_ACCESSDENIED);
}

TEST(DispatchMapTest, BindingsAreCheckedAgainstTheDescription) {
    CDispatchMap<ICallback> map(Library(), u"ICallback");
    map.Bind<&ICallback::OnLoad>(u"OnLoad");
    EXPECT_EQ(map.Status(), S_OK);
    EXPECT_FALSE(map.IsComplete());
    map.Bind<&ICallback::Toggle>(u"GetCount");  // same arity, wrong name is not detectable
    map.Bind<&ICallback::Fail>(u"OnLoad");
    EXPECT_EQ(map.Status(), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(map.FailedMember(), u"OnLoad");
    // A derived interface has its base's members too, bound through the base's members.
    CDispatchMap<ICallback2> derived(Library(), u"ICallback2");
    derived.Bind<&ICallback::OnLoad>(u"OnLoad").Bind<&ICallback2::Extra>(u"Extra");
    EXPECT_EQ(derived.Status(), S_OK);
    std::u16string extra = u"Extra", onLoad = u"OnLoad";
    char16_t* names[] = {extra.data(), onLoad.data()};
    DISPID id = 0;
    EXPECT_EQ(derived.GetIDsOfNames(names, 1, &id), S_OK);
    EXPECT_EQ(id, 300);
    EXPECT_EQ(derived.GetIDsOfNames(names + 1, 1, &id), S_OK);
    EXPECT_EQ(id, 1);

    CDispatchMap<ICallback> unknown(Library(), u"IMissing");
    EXPECT_EQ(unknown.Status(), TYPE_E_ELEMENTNOTFOUND);
}

}  // namespace
}  // namespace quillora::com
