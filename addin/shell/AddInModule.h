#pragma once

#include "platform/com/ServerModule.h"
#include "platform/com/TypeLib.h"

namespace quillora::addin {

// The add-in's server module: its object map (Connect with registry script 101, then the term
// panel control with script 198) over the add-in's resources and type library.
class CAddInModule {
public:
    // The one module of this library.
    static const CAddInModule& Instance();

    const com::CServerModule& Server() const { return m_server; }
    // The add-in's type library, read once from its TYPELIB resource; empty when it is missing.
    const com::TypeLibrary& TypeLibrary() const { return m_library; }
    // The full path of this library, which the registry scripts write as %MODULE%.
    static std::u16string ModulePath();

private:
    CAddInModule();

    com::CServerModule m_server;
    com::TypeLibrary m_library;
};

}  // namespace quillora::addin
