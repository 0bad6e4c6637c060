#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/Registry.h"
#include "platform/office/Bitmap.h"
#include "platform/office/Ribbon.h"
#include "wordhost/CustomUi.h"
#include "wordmodel/ModelApplication.h"

namespace quillora::wordhost {

// One item of a drop-down or gallery as the ribbon shows it.
struct RibbonItem {
    std::u16string id;
    std::u16string label;
    std::optional<office::CBitmap> image;
};

// What the ribbon shows for one control.
struct ControlState {
    std::u16string label;
    std::u16string screentip;
    bool enabled = true;
    bool visible = true;
    std::optional<office::CBitmap> image;
    std::vector<RibbonItem> items;     // drop-downs and galleries
    std::optional<int> selectedIndex;  // nothing when the add-in selected no item
    std::optional<bool> pressed;       // toggle buttons: the state Office keeps
};

// Plays Office toward a COM add-in registered for Word: loads it through the registry, connects
// it to a document-model application in Word's order, reads its ribbon, calls every ribbon
// callback by name through IDispatch, and lets a caller press and read controls. Every failure
// is a CHostError that says what went wrong.
class COfficeHost {
public:
    // A host over `store` with a new, empty model application.
    explicit COfficeHost(com::CRegistryStore store = com::CRegistryStore::Default());
    ~COfficeHost();
    COfficeHost(const COfficeHost&) = delete;
    COfficeHost& operator=(const COfficeHost&) = delete;

    // Creates the add-in of `progId` and runs Word's start: OnConnection, GetCustomUI (parsed,
    // every callback name resolved), the ribbon's onLoad, OnStartupComplete.
    void Start(std::u16string_view progId);
    // Word's end: OnBeginShutdown, OnDisconnection, and the add-in object released.
    void Stop();
    bool Started() const { return static_cast<bool>(m_addIn); }

    // The document-model application the add-in is connected to; its documents raise Word's
    // application events.
    wordmodel::CModelApplication& Application() { return *m_application; }
    // The add-in object.
    com::IDispatch* AddIn() const { return m_addIn.Get(); }
    // The customUI XML the add-in handed over, and its parsed form.
    const std::u16string& CustomUiXml() const { return m_customUiXml; }
    const CCustomUi& CustomUi() const { return m_customUi; }
    // The dispatch id each callback name resolved to.
    const std::map<std::u16string, com::DISPID>& Callbacks() const { return m_callbacks; }

    // What control `id` shows. A control is asked through its callbacks the first time and again
    // only after the add-in invalidated it (or the whole ribbon).
    const ControlState& Read(std::u16string_view id);
    // How many times control `id` was asked through its callbacks.
    int Queries(std::u16string_view id) const;
    // Clicks a button or toggles a toggle button (passing the new pressed state).
    void Press(std::u16string_view id);
    // Chooses item `index` of a drop-down or gallery (its id and index are passed).
    void Choose(std::u16string_view id, int index);

    // The ids the add-in invalidated, in order; an empty id stands for the whole ribbon.
    const std::vector<std::u16string>& Invalidations() const { return m_invalidations; }
    void ClearInvalidations() { m_invalidations.clear(); }

    // A ribbon control object for `id`, as Office passes it to callbacks.
    com::ComPtr<office::IRibbonControl> Control(std::u16string_view id) const;
    // Calls callback `name` through the dispatch id it resolved to, with `arguments` in
    // declaration order, and returns the add-in's HRESULT.
    com::HRESULT Invoke(std::u16string_view name, std::vector<com::VARIANT> arguments);

private:
    const RibbonElement& Element(std::u16string_view id) const;
    // The dispatch id of a callback, asked of the add-in the first time.
    com::DISPID Resolve(std::u16string_view name);
    void OnInvalidate(std::u16string_view id);
    ControlState Query(const RibbonElement& element);
    std::optional<office::CBitmap> Picture(const RibbonElement& element,
                                           std::u16string_view callback,
                                           std::vector<com::VARIANT> arguments);
    // Invoke for control `controlId`; a failure is a CHostError naming control and callback.
    void Call(std::u16string_view name, std::u16string_view controlId,
              std::vector<com::VARIANT> arguments);

    com::CRegistryStore m_store;
    com::ComPtr<wordmodel::CModelApplication> m_application;
    com::ComPtr<com::IDispatch> m_addIn;
    com::ComPtr<office::IRibbonUI> m_ribbon;
    std::u16string m_customUiXml;
    CCustomUi m_customUi;
    std::map<std::u16string, com::DISPID> m_callbacks;
    std::map<std::u16string, ControlState, std::less<>> m_shown;
    std::map<std::u16string, int, std::less<>> m_queries;
    std::map<std::u16string, bool, std::less<>> m_pressed;
    std::vector<std::u16string> m_invalidations;
};

}  // namespace quillora::wordhost
