// A minimal in-process server: one dual class, its registry script and its type library.

#include "platform/com/ClassFactory.h"
#include "platform/com/ComObject.h"
#include "platform/com/InprocServer.h"
#include "platform/com/Registry.h"
#include "platform/com/ServerModule.h"
#include "platform/win/Resources.h"
#include "tests/platform/com/server/SampleInterfaces.h"

namespace quillora::com {
namespace {

const CServerModule& Module();

class CSample final : public CComObjectBase<CSample, ISample> {
public:
    HRESULT Add(std::int32_t a, std::int32_t b, std::int32_t* sum) override {
        *sum = a + b;
        return S_OK;
    }
    HRESULT Name(BSTR* name) override {
        *name = SysAllocString(u"sample");
        return S_OK;
    }

    const CDispatchMap<ISample>& DispatchMap() const {
        static const CDispatchMap<ISample> map = [] {
            static TypeLibrary library;
            Module().LoadTypeLibrary(&library);
            CDispatchMap<ISample> bound(library, u"ISample");
            bound.Bind<&ISample::Add>(u"Add").Bind<&ISample::Name>(u"Name",
                                                                   MemberKind::PropertyGet);
            return bound;
        }();
        return map;
    }
};

const CServerModule& Module() {
    static const CServerModule module(
        win::ModuleResources(), {{kSampleClsid, &CClassFactory<CSample>::GetClassObject, 101, {}}},
        1);
    return module;
}

std::u16string ThisModulePath() {
    return ModulePathOf(reinterpret_cast<const void*>(&Module));
}

}  // namespace
}  // namespace quillora::com

using quillora::com::CLSID;
using quillora::com::HRESULT;
using quillora::com::IID;

extern "C" QPLATFORM_API HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid,
                                                   void** object) {
    return quillora::com::Module().GetClassObject(clsid, iid, object);
}

extern "C" QPLATFORM_API HRESULT DllCanUnloadNow() {
    return quillora::com::Module().CanUnloadNow();
}

extern "C" QPLATFORM_API HRESULT DllRegisterServer() {
    return quillora::com::Module().RegisterServer(quillora::com::ThisModulePath(),
                                                  quillora::com::CRegistryStore::Default());
}

extern "C" QPLATFORM_API HRESULT DllUnregisterServer() {
    return quillora::com::Module().UnregisterServer(quillora::com::ThisModulePath(),
                                                    quillora::com::CRegistryStore::Default());
}
