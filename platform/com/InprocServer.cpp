#include "platform/com/InprocServer.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/com/ClassFactory.h"
#include "platform/com/Registry.h"
#include "platform/text/Convert.h"

namespace quillora::com {

namespace {

struct LoadedServer {
    void* handle = nullptr;
    DllGetClassObjectFunction getClassObject = nullptr;
    DllCanUnloadNowFunction canUnloadNow = nullptr;
};

// Servers stay loaded until CoFreeUnusedLibraries finds them idle, as COM keeps them.
class CServerCache {
public:
    HRESULT Load(const std::string& path, LoadedServer* server) {
        std::lock_guard lock(m_mutex);
        if (const auto it = m_servers.find(path); it != m_servers.end()) {
            *server = it->second;
            return S_OK;
        }
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            return CO_E_DLLNOTFOUND;
        }
        LoadedServer loaded;
        loaded.handle = handle;
        loaded.getClassObject =
            reinterpret_cast<DllGetClassObjectFunction>(::dlsym(handle, "DllGetClassObject"));
        loaded.canUnloadNow =
            reinterpret_cast<DllCanUnloadNowFunction>(::dlsym(handle, "DllCanUnloadNow"));
        if (loaded.getClassObject == nullptr) {
            ::dlclose(handle);
            return CO_E_ERRORINDLL;
        }
        m_servers.emplace(path, loaded);
        *server = loaded;
        return S_OK;
    }

    void FreeUnused() {
        std::lock_guard lock(m_mutex);
        for (auto it = m_servers.begin(); it != m_servers.end();) {
            if (it->second.canUnloadNow != nullptr && it->second.canUnloadNow() == S_OK) {
                ::dlclose(it->second.handle);
                it = m_servers.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    std::mutex m_mutex;
    std::map<std::string, LoadedServer> m_servers;
};

CServerCache& Servers() {
    static CServerCache cache;
    return cache;
}

HRESULT ReadRegistry(CRegistryTree* tree) {
    const HRESULT hr = CRegistryStore::Default().Read(tree);
    return Failed(hr) ? REGDB_E_READREGDB : S_OK;
}

}  // namespace

HRESULT CLSIDFromProgID(std::u16string_view progId, CLSID* clsid) {
    if (clsid == nullptr) {
        return E_INVALIDARG;
    }
    CRegistryTree tree;
    if (const HRESULT hr = ReadRegistry(&tree); Failed(hr)) {
        return hr;
    }
    constexpr auto root = RegistryRoot::ClassesRoot;
    std::u16string name(progId);
    auto text = tree.GetString(root, name + u"\\CLSID");
    if (!text) {
        if (const auto current = tree.GetString(root, name + u"\\CurVer")) {
            text = tree.GetString(root, *current + u"\\CLSID");
        }
    }
    if (!text) {
        return tree.KeyExists(root, name) ? REGDB_E_CLASSNOTREG : CO_E_CLASSSTRING;
    }
    const auto parsed = ParseGuid(*text);
    if (!parsed) {
        return CO_E_CLASSSTRING;
    }
    *clsid = *parsed;
    return S_OK;
}

HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    CRegistryTree tree;
    if (const HRESULT hr = ReadRegistry(&tree); Failed(hr)) {
        return hr;
    }
    const auto path = tree.GetString(RegistryRoot::ClassesRoot,
                                     u"CLSID\\" + FormatGuid(clsid) + u"\\InprocServer32");
    if (!path || path->empty()) {
        return REGDB_E_CLASSNOTREG;
    }
    LoadedServer server;
    if (const HRESULT hr = Servers().Load(text::Utf16ToUtf8(*path), &server); Failed(hr)) {
        return hr;
    }
    return server.getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    ComPtr<IClassFactory> factory;
    const HRESULT hr =
        CoGetClassObject(clsid, IClassFactory::kIid, reinterpret_cast<void**>(factory.Put()));
    if (Failed(hr)) {
        return hr;
    }
    return factory->CreateInstance(outer, iid, object);
}

void CoFreeUnusedLibraries() {
    Servers().FreeUnused();
}

HRESULT RegisterServer(const std::u16string& path, RegistrarMode mode) {
    void* handle = ::dlopen(text::Utf16ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return CO_E_DLLNOTFOUND;
    }
    const char* name =
        mode == RegistrarMode::Register ? "DllRegisterServer" : "DllUnregisterServer";
    const auto function = reinterpret_cast<DllRegisterServerFunction>(::dlsym(handle, name));
    const HRESULT hr = function != nullptr ? function() : CO_E_ERRORINDLL;
    ::dlclose(handle);
    return hr;
}

std::u16string ModulePathOf(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code error;
    const auto absolute = std::filesystem::absolute(info.dli_fname, error);
    return text::Utf8ToUtf16(error ? std::string(info.dli_fname) : absolute.string());
}

}  // namespace quillora::com
