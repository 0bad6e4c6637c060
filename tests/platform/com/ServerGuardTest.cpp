#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>

#include "platform/com/ServerModule.h"
#include "platform/win/Resources.h"
#include "tests/support/TempFolder.h"

namespace quillora::com {
namespace {

constexpr CLSID kThrowingClsid = GuidLiteral("6B7C1D2E-3F40-4A51-8B62-7C83D94EA5F6");

HRESULT ThrowingClassObject(const IID&, void**) {
    throw std::runtime_error("no class object today");
}

struct CThrowingObject {
    static HRESULT CreateInstance(const IID&, void**) { throw std::bad_alloc(); }
};

// A host built by another compiler, or COM itself, cannot take an exception: the entry points
// answer E_UNEXPECTED instead and the module's log says what happened.
TEST(ServerGuardTest, ExceptionsAtTheEntryPointsBecomeEUnexpectedAndALogRecord) {
    testsupport::CTempFolder folder;
    const char* saved = std::getenv("LOCALAPPDATA");
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("LOCALAPPDATA", folder.Path().c_str(), 1);

    static const win::EmbeddedResource kNoResources[] = {{nullptr, 0, 0, nullptr, 0}};
    const win::CResourceModule resources(kNoResources);
    const CServerModule module(resources, {{kThrowingClsid, &ThrowingClassObject, 0, {}}}, 0);
    void* object = &folder;
    EXPECT_EQ(module.GetClassObject(kThrowingClsid, IUnknown::kIid, &object), E_UNEXPECTED);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(CClassFactory<CThrowingObject>::GetClassObject(IClassFactory::kIid,
                                                             reinterpret_cast<void**>(&factory)),
              S_OK);
    EXPECT_EQ(factory->CreateInstance(nullptr, IUnknown::kIid, &object), E_UNEXPECTED);

    const std::filesystem::path log =
        folder.Path() / "quillora/officePlugins/log/log_platform_com_tests.log";
    std::ifstream in(log, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string ascii;
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        ascii.push_back(bytes[i]);
    }
    EXPECT_NE(ascii.find("IClassFactory::CreateInstance: std::bad_alloc"), std::string::npos)
        << ascii;
    ::setenv("LOCALAPPDATA", previous.c_str(), 1);
}

}  // namespace
}  // namespace quillora::com
