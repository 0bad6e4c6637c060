#pragma once

#include <cstdint>

#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"

namespace quillora::office {

using com::HRESULT;
using com::IDispatch;
using com::IID;
using com::SAFEARRAY;

// How the host loaded the add-in.
enum ext_ConnectMode : std::int32_t {
    ext_cm_AfterStartup = 0,
    ext_cm_Startup = 1,
    ext_cm_External = 2,
    ext_cm_CommandLine = 3,
};

// Why the host unloads the add-in.
enum ext_DisconnectMode : std::int32_t {
    ext_dm_HostShutdown = 0,
    ext_dm_UserClosed = 1,
};

// The notifications a COM add-in receives from its host, in slot order. `custom` is an array of
// VARIANTs the host may pass (possibly null); add-ins only read it.
class _IDTExtensibility2 : public IDispatch {
public:
    static constexpr IID kIid = com::GuidLiteral("B65AD801-ABAF-11D0-BB8B-00A0C90F2744");

    // The add-in is loaded: `application` is the host's root object.
    virtual HRESULT OnConnection(IDispatch* application, ext_ConnectMode connectMode,
                                 IDispatch* addInInstance, SAFEARRAY** custom) = 0;
    // The add-in is about to be unloaded.
    virtual HRESULT OnDisconnection(ext_DisconnectMode removeMode, SAFEARRAY** custom) = 0;
    // The set of loaded add-ins changed.
    virtual HRESULT OnAddInsUpdate(SAFEARRAY** custom) = 0;
    // The host finished starting.
    virtual HRESULT OnStartupComplete(SAFEARRAY** custom) = 0;
    // The host begins to shut down.
    virtual HRESULT OnBeginShutdown(SAFEARRAY** custom) = 0;

protected:
    ~_IDTExtensibility2() = default;
};

}  // namespace quillora::office
