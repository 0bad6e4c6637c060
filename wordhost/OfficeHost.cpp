#include "wordhost/OfficeHost.h"

#include <algorithm>

#include "platform/com/SafeArray.h"
#include "platform/office/AddIn.h"
#include "platform/office/Picture.h"
#include "platform/text/Convert.h"
#include "wordhost/AddInRegistry.h"
#include "wordhost/CallbackNames.h"
#include "wordhost/HostError.h"
#include "wordmodel/ComObject.h"

namespace quillora::wordhost {

namespace {

// The ribbon id Word asks customUI for.
constexpr std::u16string_view kWordRibbonId = u"Microsoft.Word.Document";

std::string Narrow(std::u16string_view text) {
    return text::Utf16ToUtf8(text);
}

com::VARIANT Variant(com::VARTYPE type) {
    com::VARIANT value;
    com::VariantInit(&value);
    value.vt = type;
    return value;
}

com::VARIANT DispatchValue(com::IDispatch* object) {
    com::VARIANT value = Variant(com::VT_DISPATCH);
    value.pdispVal = object;
    return value;
}

com::VARIANT LongValue(std::int32_t number) {
    com::VARIANT value = Variant(com::VT_I4);
    value.lVal = number;
    return value;
}

com::VARIANT BoolValue(bool flag) {
    com::VARIANT value = Variant(com::VT_BOOL);
    value.boolVal = flag ? com::VARIANT_TRUE : com::VARIANT_FALSE;
    return value;
}

com::VARIANT BstrValue(com::BSTR text) {
    com::VARIANT value = Variant(com::VT_BSTR);
    value.bstrVal = text;
    return value;
}

com::VARIANT BstrReference(com::BSTR* text) {
    com::VARIANT value = Variant(com::VT_BSTR | com::VT_BYREF);
    value.pbstrVal = text;
    return value;
}

com::VARIANT LongReference(std::int32_t* number) {
    com::VARIANT value = Variant(com::VT_I4 | com::VT_BYREF);
    value.plVal = number;
    return value;
}

com::VARIANT BoolReference(com::VARIANT_BOOL* flag) {
    com::VARIANT value = Variant(com::VT_BOOL | com::VT_BYREF);
    value.pboolVal = flag;
    return value;
}

com::VARIANT DispatchReference(com::IDispatch** object) {
    com::VARIANT value = Variant(com::VT_DISPATCH | com::VT_BYREF);
    value.ppdispVal = object;
    return value;
}

bool FalseText(std::u16string_view text) {
    return text == u"false" || text == u"0";
}

// Empty arrays stand for the custom arguments Word passes to the add-in notifications.
class CCustomArray {
public:
    CCustomArray() : m_array(com::SafeArrayCreateVector(com::VT_VARIANT, 0, 0)) {}
    ~CCustomArray() { com::SafeArrayDestroy(m_array); }
    CCustomArray(const CCustomArray&) = delete;
    CCustomArray& operator=(const CCustomArray&) = delete;
    com::SAFEARRAY** Get() { return &m_array; }

private:
    com::SAFEARRAY* m_array;
};

void Check(com::HRESULT hr, const std::string& what) {
    if (com::Failed(hr)) {
        throw CHostError(what + " failed: " + HexResult(hr), hr);
    }
}

}  // namespace

COfficeHost::COfficeHost(com::CRegistryStore store)
    : m_store(std::move(store)),
      m_application(wordmodel::MakeObject<wordmodel::CModelApplication>()) {}

COfficeHost::~COfficeHost() {
    if (Started()) {
        try {
            Stop();
        } catch (const CHostError&) {
            // The add-in is released whatever its disconnection reported.
        }
    }
}

void COfficeHost::Start(std::u16string_view progId) {
    const std::string name = Narrow(progId);
    const com::ComPtr<com::IUnknown> object = CreateWordAddIn(m_store, progId);
    m_addIn = object.As<com::IDispatch>();
    const auto extensibility = object.As<office::_IDTExtensibility2>();
    if (!m_addIn || !extensibility) {
        m_addIn = nullptr;
        throw CHostError("the add-in " + name + " does not implement _IDTExtensibility2",
                         com::E_NOINTERFACE);
    }
    CCustomArray custom;
    Check(extensibility->OnConnection(static_cast<word::_Application*>(m_application.Get()),
                                      office::ext_cm_Startup, nullptr, custom.Get()),
          "OnConnection of " + name);
    if (const auto extension = object.As<office::IRibbonExtensibility>()) {
        const com::CComBSTR ribbonId(kWordRibbonId);
        com::CComBSTR xml;
        Check(extension->GetCustomUI(ribbonId.Get(), xml.Put()), "GetCustomUI of " + name);
        m_customUiXml = std::u16string(xml.View());
        m_customUi = CCustomUi::Parse(m_customUiXml);
        m_callbacks = ResolveCallbacks(m_addIn.Get(), m_customUi);
        Check(office::CreateRibbonUI([this](std::u16string_view id) { OnInvalidate(id); },
                                     m_ribbon.Put()),
              "creating the ribbon");
        if (!m_customUi.OnLoad().empty()) {
            Call(m_customUi.OnLoad(), u"customUI", {DispatchValue(m_ribbon.Get())});
        }
    }
    Check(extensibility->OnStartupComplete(custom.Get()), "OnStartupComplete of " + name);
}

void COfficeHost::Stop() {
    const auto extensibility = m_addIn.As<office::_IDTExtensibility2>();
    m_shown.clear();
    m_ribbon = nullptr;
    if (!extensibility) {
        m_addIn = nullptr;
        return;
    }
    CCustomArray custom;
    const com::HRESULT shutdown = extensibility->OnBeginShutdown(custom.Get());
    const com::HRESULT disconnected =
        extensibility->OnDisconnection(office::ext_dm_HostShutdown, custom.Get());
    m_addIn = nullptr;
    Check(shutdown, "OnBeginShutdown");
    Check(disconnected, "OnDisconnection");
}

com::DISPID COfficeHost::Resolve(std::u16string_view name) {
    const auto known = m_callbacks.find(std::u16string(name));
    if (known != m_callbacks.end()) {
        return known->second;
    }
    const com::DISPID id = ResolveCallbackName(m_addIn.Get(), name, u"a call");
    m_callbacks.emplace(name, id);
    return id;
}

com::ComPtr<office::IRibbonControl> COfficeHost::Control(std::u16string_view id) const {
    com::ComPtr<office::IRibbonControl> control;
    Check(office::CreateRibbonControl(id, control.Put()), "creating a ribbon control");
    return control;
}

com::HRESULT COfficeHost::Invoke(std::u16string_view name, std::vector<com::VARIANT> arguments) {
    if (!m_addIn) {
        return com::E_UNEXPECTED;
    }
    const com::DISPID id = Resolve(name);
    std::reverse(arguments.begin(), arguments.end());
    com::DISPPARAMS params{arguments.data(), nullptr, static_cast<std::uint32_t>(arguments.size()),
                           0};
    return m_addIn->Invoke(id, com::GUID_NULL, com::LOCALE_USER_DEFAULT, com::DISPATCH_METHOD,
                           &params, nullptr, nullptr, nullptr);
}

void COfficeHost::Call(std::u16string_view name, std::u16string_view controlId,
                       std::vector<com::VARIANT> arguments) {
    const com::HRESULT hr = Invoke(name, std::move(arguments));
    if (com::Failed(hr)) {
        throw CHostError(
            Narrow(name) + " for control " + Narrow(controlId) + " failed: " + HexResult(hr), hr);
    }
}

void COfficeHost::OnInvalidate(std::u16string_view id) {
    m_invalidations.emplace_back(id);
    if (id.empty()) {
        m_shown.clear();
    } else if (const auto it = m_shown.find(id); it != m_shown.end()) {
        m_shown.erase(it);
    }
}

const RibbonElement& COfficeHost::Element(std::u16string_view id) const {
    const RibbonElement* element = m_customUi.Find(id);
    if (element == nullptr) {
        throw CHostError("the ribbon has no control " + Narrow(id), com::E_INVALIDARG);
    }
    return *element;
}

const ControlState& COfficeHost::Read(std::u16string_view id) {
    const RibbonElement& element = Element(id);
    if (const auto shown = m_shown.find(id); shown != m_shown.end()) {
        return shown->second;
    }
    ControlState state = Query(element);
    ++m_queries[element.id];
    return m_shown.insert_or_assign(element.id, std::move(state)).first->second;
}

int COfficeHost::Queries(std::u16string_view id) const {
    const auto it = m_queries.find(id);
    return it == m_queries.end() ? 0 : it->second;
}

std::optional<office::CBitmap> COfficeHost::Picture(const RibbonElement& element,
                                                    std::u16string_view callback,
                                                    std::vector<com::VARIANT> arguments) {
    com::IDispatch* picture = nullptr;
    arguments.push_back(DispatchReference(&picture));
    Call(callback, element.id, std::move(arguments));
    const com::ComPtr<com::IDispatch> held = com::ComPtr<com::IDispatch>::Attach(picture);
    if (!held) {
        return std::nullopt;
    }
    const auto disp = held.As<office::IPictureDisp>();
    const office::CBitmap* bitmap = nullptr;
    if (!disp || com::Failed(disp->get_Bitmap(&bitmap)) || bitmap == nullptr) {
        throw CHostError(Narrow(callback) + " for control " + Narrow(element.id) +
                         " handed over something that is not a picture");
    }
    return *bitmap;
}

ControlState COfficeHost::Query(const RibbonElement& element) {
    const auto control = Control(element.id);
    com::IDispatch* const controlArgument = control.Get();
    ControlState state;

    const auto text = [&](std::u16string_view getter, std::u16string_view attribute) {
        const std::u16string callback = element.Attribute(getter);
        if (callback.empty()) {
            return element.Attribute(attribute);
        }
        com::CComBSTR value;
        Call(callback, element.id, {DispatchValue(controlArgument), BstrReference(value.Put())});
        return std::u16string(value.View());
    };
    const auto flag = [&](std::u16string_view getter, std::u16string_view attribute) {
        const std::u16string callback = element.Attribute(getter);
        if (callback.empty()) {
            return !FalseText(element.Attribute(attribute));
        }
        com::VARIANT_BOOL value = com::VARIANT_TRUE;
        Call(callback, element.id, {DispatchValue(controlArgument), BoolReference(&value)});
        return value != com::VARIANT_FALSE;
    };

    state.label = text(u"getLabel", u"label");
    state.screentip = text(u"getScreentip", u"screentip");
    state.enabled = flag(u"getEnabled", u"enabled");
    state.visible = flag(u"getVisible", u"visible");
    if (const std::u16string getImage = element.Attribute(u"getImage"); !getImage.empty()) {
        state.image = Picture(element, getImage, {DispatchValue(controlArgument)});
    } else if (const std::u16string image = element.Attribute(u"image");
               !image.empty() && !m_customUi.LoadImage().empty()) {
        const com::CComBSTR imageName(image);
        state.image = Picture(element, m_customUi.LoadImage(), {BstrValue(imageName.Get())});
    }
    if (const std::u16string getCount = element.Attribute(u"getItemCount"); !getCount.empty()) {
        std::int32_t count = 0;
        Call(getCount, element.id, {DispatchValue(controlArgument), LongReference(&count)});
        for (std::int32_t i = 0; i < count; ++i) {
            RibbonItem item;
            com::CComBSTR value;
            if (const std::u16string getId = element.Attribute(u"getItemID"); !getId.empty()) {
                Call(getId, element.id,
                     {DispatchValue(controlArgument), LongValue(i), BstrReference(value.Put())});
                item.id = std::u16string(value.View());
            }
            if (const std::u16string getLabel = element.Attribute(u"getItemLabel");
                !getLabel.empty()) {
                Call(getLabel, element.id,
                     {DispatchValue(controlArgument), LongValue(i), BstrReference(value.Put())});
                item.label = std::u16string(value.View());
            }
            if (const std::u16string getImage = element.Attribute(u"getItemImage");
                !getImage.empty()) {
                item.image =
                    Picture(element, getImage, {DispatchValue(controlArgument), LongValue(i)});
            }
            state.items.push_back(std::move(item));
        }
    }
    if (const std::u16string getSelected = element.Attribute(u"getSelectedItemIndex");
        !getSelected.empty()) {
        std::int32_t index = -1;  // what stays when the add-in selects nothing
        Call(getSelected, element.id, {DispatchValue(controlArgument), LongReference(&index)});
        if (index >= 0) {
            state.selectedIndex = index;
        }
    }
    if (element.kind == u"toggleButton") {
        const auto pressed = m_pressed.find(element.id);
        state.pressed = pressed != m_pressed.end() && pressed->second;
    }
    return state;
}

void COfficeHost::Press(std::u16string_view id) {
    const RibbonElement& element = Element(id);
    if (element.kind != u"button" && element.kind != u"toggleButton") {
        throw CHostError("control " + Narrow(id) + " is a " + Narrow(element.kind) +
                             ", which is not pressed but chosen from",
                         com::E_INVALIDARG);
    }
    const ControlState& shown = Read(id);
    if (!shown.enabled || !shown.visible) {
        throw CHostError("control " + Narrow(id) + " cannot be pressed: it is " +
                             (shown.visible ? "disabled" : "hidden"),
                         com::E_ACCESSDENIED);
    }
    const auto control = Control(id);
    const std::u16string action = element.Attribute(u"onAction");
    if (element.kind == u"toggleButton") {
        const bool pressed = !shown.pressed.value_or(false);
        m_pressed[element.id] = pressed;
        m_shown.erase(element.id);
        if (!action.empty()) {
            Call(action, id, {DispatchValue(control.Get()), BoolValue(pressed)});
        }
    } else if (!action.empty()) {
        Call(action, id, {DispatchValue(control.Get())});
    }
}

void COfficeHost::Choose(std::u16string_view id, int index) {
    const RibbonElement& element = Element(id);
    if (element.kind != u"dropDown" && element.kind != u"gallery") {
        throw CHostError("control " + Narrow(id) + " is a " + Narrow(element.kind) +
                             ", which has no items to choose from",
                         com::E_INVALIDARG);
    }
    const ControlState& shown = Read(id);
    if (!shown.enabled || !shown.visible) {
        throw CHostError("control " + Narrow(id) + " cannot be chosen from: it is " +
                             (shown.visible ? "disabled" : "hidden"),
                         com::E_ACCESSDENIED);
    }
    if (index < 0 || static_cast<std::size_t>(index) >= shown.items.size()) {
        throw CHostError("control " + Narrow(id) + " has no item " + std::to_string(index),
                         com::E_INVALIDARG);
    }
    const com::CComBSTR itemId(shown.items[static_cast<std::size_t>(index)].id);
    com::BSTR selected = itemId.Get();
    const auto control = Control(id);
    const std::u16string action = element.Attribute(u"onAction");
    if (!action.empty()) {
        Call(action, id,
             {DispatchValue(control.Get()), BstrReference(&selected), LongValue(index)});
    }
    // Office shows the chosen item at once; it asks the add-in again only after an invalidation.
    if (const auto still = m_shown.find(id); still != m_shown.end()) {
        still->second.selectedIndex = index;
    }
}

}  // namespace quillora::wordhost
