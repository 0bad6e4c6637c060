#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/com/ClassFactory.h"
#include "platform/com/InprocServer.h"
#include "platform/com/InvokeByName.h"
#include "platform/com/Registry.h"
#include "platform/win/Locale.h"
#include "tests/platform/com/server/SampleInterfaces.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace quillora::com {
namespace {

constexpr auto HKCR = RegistryRoot::ClassesRoot;
const std::u16string kServerPath = QUILLORA_SAMPLE_SERVER_U16;

class InprocServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* saved = std::getenv("QUILLORA_REGISTRY_FILE")) {
            m_saved = saved;
        }
        ::setenv("QUILLORA_REGISTRY_FILE", (m_folder.Path() / "registry.json").c_str(), 1);
        ASSERT_EQ(RegisterServer(kServerPath, RegistrarMode::Register), S_OK);
    }
    void TearDown() override {
        CoFreeUnusedLibraries();
        if (m_saved.empty()) {
            ::unsetenv("QUILLORA_REGISTRY_FILE");
        } else {
            ::setenv("QUILLORA_REGISTRY_FILE", m_saved.c_str(), 1);
        }
    }

    static CRegistryTree Registry() {
        CRegistryTree tree;
        EXPECT_EQ(CRegistryStore::Default().Read(&tree), S_OK);
        return tree;
    }

    // The server's own DllCanUnloadNow, asked directly.
    static HRESULT CanUnloadNow() {
        void* handle = ::dlopen(QUILLORA_SAMPLE_SERVER, RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr) {
            return E_FAIL;
        }
        const auto function =
            reinterpret_cast<DllCanUnloadNowFunction>(::dlsym(handle, "DllCanUnloadNow"));
        const HRESULT hr = function();
        ::dlclose(handle);
        return hr;
    }

private:
    testsupport::CTempFolder m_folder;
    std::string m_saved;
};

TEST_F(InprocServerTest, RegistrationWritesTheServersPathAndTypeLibrary) {
    const CRegistryTree tree = Registry();
    const std::u16string classKey = u"CLSID\\" + FormatGuid(kSampleClsid);
    EXPECT_EQ(tree.GetString(HKCR, classKey + u"\\InprocServer32"), kServerPath);
    EXPECT_EQ(tree.GetString(HKCR, u"Sample.Server\\CurVer"), u"Sample.Server.1");
    EXPECT_EQ(tree.GetString(HKCR, u"TypeLib\\{6C1F3A52-9B7E-4D20-A8C4-3E5F7A9B1C00}\\1.0"),
              u"Sample 1.0 Type Library");
    EXPECT_EQ(tree.GetString(HKCR, u"Interface\\" + FormatGuid(ISample::kIid)), u"ISample");
}

TEST_F(InprocServerTest, ScriptsAreTakenInTheThreadsUILanguage) {
    const win::LANGID saved = win::GetThreadUILanguage();
    win::SetThreadUILanguage(win::kLangChinesePRC);
    ASSERT_EQ(RegisterServer(kServerPath, RegistrarMode::Register), S_OK);
    EXPECT_EQ(Registry().GetString(RegistryRoot::CurrentUser, u"Software\\Sample.Server",
                                   u"FriendlyName"),
              u"示例插件");
    win::SetThreadUILanguage(win::kLangEnglishUS);
    ASSERT_EQ(RegisterServer(kServerPath, RegistrarMode::Register), S_OK);
    EXPECT_EQ(Registry().GetString(RegistryRoot::CurrentUser, u"Software\\Sample.Server",
                                   u"FriendlyName"),
              u"Sample Plugin");
    win::SetThreadUILanguage(saved);
}

TEST_F(InprocServerTest, ObjectsAreCreatedThroughTheRegistryEntry) {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"Sample.Server", &clsid), S_OK);  // through CurVer
    EXPECT_EQ(clsid, kSampleClsid);

    ComPtr<ISample> sample;
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, ISample::kIid, reinterpret_cast<void**>(sample.Put())),
        S_OK);
    std::int32_t sum = 0;
    EXPECT_EQ(sample->Add(2, 3, &sum), S_OK);
    EXPECT_EQ(sum, 5);

    // Late-bound, as Office calls: by name, arguments last first, result returned.
    ComPtr<IDispatch> dispatch = sample.As<IDispatch>();
    ASSERT_TRUE(dispatch);
    const CComVariant a(std::int32_t{40});
    const CComVariant b(std::int32_t{2});
    const VARIANT arguments[] = {a, b};
    CComVariant result;
    ASSERT_EQ(InvokeByName(dispatch.Get(), u"add", DISPATCH_METHOD, arguments, &result), S_OK);
    EXPECT_EQ(result.lVal, 42);

    CComVariant label;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ASSERT_EQ(
        dispatch->Invoke(2, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &label, nullptr, nullptr),
        S_OK);
    EXPECT_EQ(BstrView(label.bstrVal), u"sample");
}

TEST_F(InprocServerTest, ServerStaysLoadedWhileObjectsLive) {
    ComPtr<IUnknown> object;
    ASSERT_EQ(CoCreateInstance(kSampleClsid, nullptr, IUnknown::kIid,
                               reinterpret_cast<void**>(object.Put())),
              S_OK);
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    CoFreeUnusedLibraries();
    EXPECT_EQ(CanUnloadNow(), S_FALSE);  // still loaded
    object.Reset();
    EXPECT_EQ(CanUnloadNow(), S_OK);

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(kSampleClsid, IClassFactory::kIid,
                               reinterpret_cast<void**>(factory.Put())),
              S_OK);
    factory->LockServer(1);
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    factory->LockServer(0);
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(InprocServerTest, RefusedRequests) {
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(kOtherClsid, nullptr, IUnknown::kIid,
                               reinterpret_cast<void**>(object.Put())),
              REGDB_E_CLASSNOTREG);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(kSampleClsid, IClassFactory::kIid,
                               reinterpret_cast<void**>(factory.Put())),
              S_OK);
    EXPECT_EQ(factory->CreateInstance(factory.Get(), IUnknown::kIid,
                                      reinterpret_cast<void**>(object.Put())),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, kOtherClsid, reinterpret_cast<void**>(object.Put())),
              E_NOINTERFACE);

    void* handle = ::dlopen(QUILLORA_SAMPLE_SERVER, RTLD_NOW);
    ASSERT_NE(handle, nullptr);
    const auto getClassObject =
        reinterpret_cast<DllGetClassObjectFunction>(::dlsym(handle, "DllGetClassObject"));
    void* other = nullptr;
    EXPECT_EQ(getClassObject(kOtherClsid, IClassFactory::kIid, &other), CLASS_E_CLASSNOTAVAILABLE);
    ::dlclose(handle);

    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"No.Such.ProgID", &clsid), CO_E_CLASSSTRING);
}

TEST_F(InprocServerTest, UnregistrationRemovesTheServersKeysOnly) {
    ASSERT_EQ(RegisterServer(kServerPath, RegistrarMode::Unregister), S_OK);
    const CRegistryTree tree = Registry();
    EXPECT_FALSE(tree.KeyExists(HKCR, u"Sample.Server"));
    EXPECT_FALSE(tree.KeyExists(HKCR, u"Sample.Server.1"));
    EXPECT_FALSE(tree.KeyExists(HKCR, u"CLSID\\" + FormatGuid(kSampleClsid)));
    EXPECT_TRUE(tree.KeyExists(HKCR, u"CLSID"));
    EXPECT_FALSE(tree.KeyExists(HKCR, u"TypeLib\\{6C1F3A52-9B7E-4D20-A8C4-3E5F7A9B1C00}"));
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(kSampleClsid, nullptr, IUnknown::kIid,
                               reinterpret_cast<void**>(object.Put())),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(RegisterServer(u"/no/such/server.so", RegistrarMode::Register), CO_E_DLLNOTFOUND);
}

// Runs the registration tool with `arguments`; its exit status.
int RunRegistrationTool(const std::vector<std::string>& arguments) {
    return testsupport::RunProgram(QUILLORA_REGSVR, arguments).status;
}

TEST_F(InprocServerTest, RegistrationToolRunsTheServersExports) {
    const std::u16string classKey = u"CLSID\\" + FormatGuid(kSampleClsid);
    ASSERT_EQ(RunRegistrationTool({"-u", QUILLORA_SAMPLE_SERVER}), 0);
    EXPECT_FALSE(Registry().KeyExists(HKCR, classKey));
    ASSERT_EQ(RunRegistrationTool({QUILLORA_SAMPLE_SERVER}), 0);
    EXPECT_EQ(Registry().GetString(HKCR, classKey + u"\\InprocServer32"), kServerPath);
    EXPECT_EQ(RunRegistrationTool({"/no/such/server.so"}), 1);
    EXPECT_EQ(RunRegistrationTool({}), 2);
}

}  // namespace
}  // namespace quillora::com
