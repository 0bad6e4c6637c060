#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Export.h"
#include "platform/HResult.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/Guid.h"
#include "platform/com/Registrar.h"
#include "platform/com/TypeLib.h"

namespace quillora::win {
class CResourceModule;
}

namespace quillora::com {

using Replacements = std::vector<std::pair<std::u16string, std::u16string>>;

// One class a server offers: its id, its class object and its registry script.
struct ServerClass {
    CLSID clsid;
    HRESULT (*getClassObject)(const IID& iid, void** object);  // e.g. CClassFactory<T>::...
    int registryScript;         // REGISTRY resource id; 0 when the class writes no keys
    Replacements replacements;  // %NAME% texts of this class's script only
};

// What an in-process server's four exports do: hands out class objects, answers whether the
// module may be unloaded and runs registration (every class's script, in order, then the type
// library from the TYPELIB resource). %MODULE% stands for the server's path in every script.
class QPLATFORM_API CServerModule {
public:
    // `lock` defaults to the lock count of the module that constructs this object.
    CServerModule(const win::CResourceModule& resources, std::vector<ServerClass> classes,
                  int typeLibResource, Replacements replacements = {},
                  const CModuleLock& lock = ThisModuleLock());

    // DllGetClassObject: CLASS_E_CLASSNOTAVAILABLE for a class the server does not offer.
    HRESULT GetClassObject(const CLSID& clsid, const IID& iid, void** object) const;
    // DllCanUnloadNow: S_OK when no object and no server lock is alive, else S_FALSE.
    HRESULT CanUnloadNow() const;
    // DllRegisterServer into `store`: stops at the first failing script; the type library is
    // registered only after all succeeded.
    HRESULT RegisterServer(const std::u16string& modulePath, const CRegistryStore& store) const;
    // DllUnregisterServer from `store`: every script in unregister mode, then the type library;
    // the first failing script's HRESULT, else S_OK.
    HRESULT UnregisterServer(const std::u16string& modulePath, const CRegistryStore& store) const;
    // The server's type library, read from its TYPELIB resource.
    HRESULT LoadTypeLibrary(TypeLibrary* library) const;

private:
    HRESULT RunScripts(const std::u16string& modulePath, RegistrarMode mode,
                       const CRegistryStore& store) const;

    const win::CResourceModule& m_resources;
    std::vector<ServerClass> m_classes;
    int m_typeLibResource;
    Replacements m_replacements;
    const CModuleLock& m_lock;
};

}  // namespace quillora::com
