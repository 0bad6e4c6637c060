#include "platform/com/ServerModule.h"

#include <filesystem>

#include "common/Guard.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/text/Convert.h"
#include "platform/win/Resources.h"

namespace quillora::com {

CServerModule::CServerModule(const win::CResourceModule& resources,
                             std::vector<ServerClass> classes, int typeLibResource,
                             Replacements replacements, const CModuleLock& lock)
    : m_resources(resources),
      m_classes(std::move(classes)),
      m_typeLibResource(typeLibResource),
      m_replacements(std::move(replacements)),
      m_lock(lock) {}

HRESULT CServerModule::GetClassObject(const CLSID& clsid, const IID& iid, void** object) const {
    return RunGuarded("DllGetClassObject", E_UNEXPECTED, [&]() -> HRESULT {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        for (const ServerClass& entry : m_classes) {
            if (entry.clsid == clsid) {
                return entry.getClassObject(iid, object);
            }
        }
        return CLASS_E_CLASSNOTAVAILABLE;
    });
}

HRESULT CServerModule::CanUnloadNow() const {
    return RunGuarded("DllCanUnloadNow", S_FALSE,
                      [&]() -> HRESULT { return m_lock.Count() == 0 ? S_OK : S_FALSE; });
}

HRESULT CServerModule::LoadTypeLibrary(TypeLibrary* library) const {
    const auto source = m_resources.Find("TYPELIB", m_typeLibResource);
    if (!source) {
        return TYPE_E_CANTLOADLIBRARY;
    }
    return com::LoadTypeLibrary(*source, library);
}

HRESULT CServerModule::RunScripts(const std::u16string& modulePath, RegistrarMode mode,
                                  const CRegistryStore& store) const {
    HRESULT result = S_OK;
    for (const ServerClass& entry : m_classes) {
        if (entry.registryScript == 0) {
            continue;
        }
        CRegistrar registrar;
        registrar.AddReplacement(u"MODULE", modulePath);
        for (const auto& [key, value] : m_replacements) {
            registrar.AddReplacement(key, value);
        }
        for (const auto& [key, value] : entry.replacements) {
            registrar.AddReplacement(key, value);
        }
        const HRESULT hr = registrar.RunResource(m_resources, entry.registryScript, mode, store);
        if (Failed(hr)) {
            if (mode == RegistrarMode::Register) {
                return hr;
            }
            // Unregistration removes what it can and reports the first failure.
            if (Succeeded(result)) {
                result = hr;
            }
        }
    }
    return result;
}

HRESULT CServerModule::RegisterServer(const std::u16string& modulePath,
                                      const CRegistryStore& store) const {
    return RunGuarded("DllRegisterServer", E_UNEXPECTED, [&]() -> HRESULT {
        HRESULT hr = RunScripts(modulePath, RegistrarMode::Register, store);
        if (Failed(hr) || m_typeLibResource == 0) {
            return hr;
        }
        TypeLibrary library;
        hr = LoadTypeLibrary(&library);
        if (Failed(hr)) {
            return hr;
        }
        const std::u16string folder = text::Utf8ToUtf16(
            std::filesystem::path(text::Utf16ToUtf8(modulePath)).parent_path().string());
        return store.Edit([&](CRegistryTree& tree) {
            return RegisterTypeLib(library, modulePath, folder, tree);
        });
    });
}

HRESULT CServerModule::UnregisterServer(const std::u16string& modulePath,
                                        const CRegistryStore& store) const {
    return RunGuarded("DllUnregisterServer", E_UNEXPECTED, [&]() -> HRESULT {
        const HRESULT hr = RunScripts(modulePath, RegistrarMode::Unregister, store);
        if (m_typeLibResource != 0) {
            TypeLibrary library;
            if (Succeeded(LoadTypeLibrary(&library))) {
                // A library that is not registered any more is what unregistration wants.
                store.Edit([&](CRegistryTree& tree) {
                    UnRegisterTypeLib(library, tree);
                    return S_OK;
                });
            }
        }
        return Failed(hr) ? hr : S_OK;
    });
}

}  // namespace quillora::com
