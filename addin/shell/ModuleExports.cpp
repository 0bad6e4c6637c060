// The add-in library's entry points: the interface language at load, and the four exports of an
// in-process server.

#include "addin/shell/AddInModule.h"
#include "platform/Export.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Registry.h"
#include "platform/win/Locale.h"
#include "quillora/Config.h"

namespace quillora::addin {
namespace {

// Every text, dialog and the ribbon XML of the add-in is taken in the configured interface
// language, so the loading thread gets it as its locale and UI language before anything runs.
__attribute__((constructor)) void OnLibraryLoad() {
    const win::LANGID language = CConfig::GetConfig()->GetLanguage();
    win::SetThreadLocale(language);
    win::SetThreadUILanguage(language);
}

// Registrar scripts are read in the system's code page, not the interface language's, so the
// locale is switched for the time of a registration and always restored.
class CSystemLocaleScope {
public:
    CSystemLocaleScope() : m_previous(win::GetThreadLocale()) {
        win::SetThreadLocale(static_cast<win::LANGID>(com::LOCALE_SYSTEM_DEFAULT));
    }
    ~CSystemLocaleScope() { win::SetThreadLocale(m_previous); }
    CSystemLocaleScope(const CSystemLocaleScope&) = delete;
    CSystemLocaleScope& operator=(const CSystemLocaleScope&) = delete;

private:
    win::LANGID m_previous;
};

}  // namespace
}  // namespace quillora::addin

using quillora::addin::CAddInModule;
using quillora::com::CLSID;
using quillora::com::HRESULT;
using quillora::com::IID;

extern "C" QPLATFORM_API HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid,
                                                   void** object) {
    return CAddInModule::Instance().Server().GetClassObject(clsid, iid, object);
}

extern "C" QPLATFORM_API HRESULT DllCanUnloadNow() {
    return CAddInModule::Instance().Server().CanUnloadNow();
}

extern "C" QPLATFORM_API HRESULT DllRegisterServer() {
    const quillora::addin::CSystemLocaleScope locale;
    return CAddInModule::Instance().Server().RegisterServer(
        CAddInModule::ModulePath(), quillora::com::CRegistryStore::Default());
}

extern "C" QPLATFORM_API HRESULT DllUnregisterServer() {
    const quillora::addin::CSystemLocaleScope locale;
    const HRESULT hr = CAddInModule::Instance().Server().UnregisterServer(
        CAddInModule::ModulePath(), quillora::com::CRegistryStore::Default());
    return quillora::com::Succeeded(hr) ? quillora::com::S_OK : hr;
}
