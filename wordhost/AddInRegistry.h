#pragma once

#include <string>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/Registry.h"

namespace quillora::wordhost {

// One COM add-in Word knows from its key HKCU\Software\Microsoft\Office\Word\Addins\<ProgID>.
struct RegisteredAddIn {
    std::u16string progId;
    std::u16string friendlyName;
    com::DWORD loadBehavior = 0;

    // Word loads the add-in when it starts.
    bool LoadsAtStartup() const { return (loadBehavior & 2) != 0; }
};

// The add-ins registered for Word in `store`, in registry order.
std::vector<RegisteredAddIn> RegisteredWordAddIns(const com::CRegistryStore& store);

// Creates the add-in object of `progId` as Word does: its add-in key must ask for loading at
// start-up, its ProgID names a class whose InprocServer32 server is loaded and asked for the
// object through its class factory. Throws CHostError saying which step failed (a library that
// is missing names its path).
com::ComPtr<com::IUnknown> CreateWordAddIn(const com::CRegistryStore& store,
                                           std::u16string_view progId);

}  // namespace quillora::wordhost
