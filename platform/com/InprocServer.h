#pragma once

#include <string>
#include <string_view>

#include "platform/Export.h"
#include "platform/HResult.h"
#include "platform/com/Guid.h"
#include "platform/com/Registrar.h"
#include "platform/com/Unknown.h"

namespace quillora::com {

// The four functions an in-process server (a shared library) exports with C linkage:
//   HRESULT DllGetClassObject(const CLSID&, const IID&, void**);
//   HRESULT DllCanUnloadNow();
//   HRESULT DllRegisterServer();
//   HRESULT DllUnregisterServer();
using DllGetClassObjectFunction = HRESULT (*)(const CLSID& clsid, const IID& iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

// The class id a ProgID names in the registry (HKCR\<ProgID>\CLSID, through CurVer when the
// ProgID only names its current version). REGDB_E_CLASSNOTREG or CO_E_CLASSSTRING otherwise.
QPLATFORM_API HRESULT CLSIDFromProgID(std::u16string_view progId, CLSID* clsid);

// The class object of `clsid` from the server its InprocServer32 key names, loading the server
// on first use. REGDB_E_CLASSNOTREG when the class is not registered, CO_E_DLLNOTFOUND when the
// server cannot be loaded, CO_E_ERRORINDLL when it lacks the exports.
QPLATFORM_API HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** object);
// A new object of `clsid`, through its class object.
QPLATFORM_API HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid,
                                       void** object);
// Unloads the loaded servers that answer DllCanUnloadNow with S_OK.
QPLATFORM_API void CoFreeUnusedLibraries();

// Loads the server `path` and calls its DllRegisterServer or DllUnregisterServer, as a
// registration tool does.
QPLATFORM_API HRESULT RegisterServer(const std::u16string& path, RegistrarMode mode);

// The full path of the loaded module (shared library or program) holding `address`.
QPLATFORM_API std::u16string ModulePathOf(const void* address);

}  // namespace quillora::com
