/*
 * Builds the add-in's single server module: an object map with a class factory and registry script
 * for each creatable class, plus the type library, which is loaded once. Instance hands out that
 * one module, built on first use, and ModulePath finds the file of this library.
 */
#include "addin/shell/AddInModule.h"

#include "addin/shell/Connect.h"
#include "addin/shell/Identifiers.h"
#include "addin/shell/TermPanelControl.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/InprocServer.h"
#include "platform/win/Resources.h"

namespace quillora::addin {

namespace {

// The control's OLE status bits: recompose on resize, can't link inside, inside-out, activate
// when visible, set client site first.
constexpr char16_t kTermPanelOleMisc[] = u"131473";

}  // namespace

// The Connect entry adds no replacement values, while the term panel entry adds OLEMISC for its
// own script. The last map gives APPID an empty value.
CAddInModule::CAddInModule()
    : m_server(win::ModuleResources(),
               {{kConnectClsid,
                 &com::CClassFactory<CConnect>::GetClassObject,
                 kConnectRegistryScript,
                 {}},
                {kTermPanelClsid,
                 &com::CClassFactory<CCTermPanleControl>::GetClassObject,
                 kTermPanelRegistryScript,
                 {{u"OLEMISC", kTermPanelOleMisc}}}},
               kTypeLibraryResource, {{u"APPID", u""}}) {
    // m_library is declared after m_server, so it is already default-built when this runs. The
    // load then fills it from the server's type library resource.
    m_server.LoadTypeLibrary(&m_library);
}

const CAddInModule& CAddInModule::Instance() {
    // A function-local static is built on the first call, only once even if threads race, and
    // lives until the library unloads.
    static const CAddInModule module;
    return module;
}

std::u16string CAddInModule::ModulePath() {
    return com::ModulePathOf(reinterpret_cast<const void*>(&CAddInModule::Instance));
}

}  // namespace quillora::addin
