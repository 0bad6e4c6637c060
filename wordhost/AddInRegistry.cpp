/*
 * Reads Word's add-in list from a registry store and creates an add-in object the way Word would.
 * RegisteredWordAddIns turns each subkey of Word's Addins key under the current user into a ProgID
 * with its friendly name and load behaviour. CreateWordAddIn builds on that list. It requires the
 * ProgID to be present and set to load at start-up, resolves the ProgID to a CLSID and creates the
 * object. Each failure becomes a CHostError that carries the HRESULT.
 */
#include "wordhost/AddInRegistry.h"

#include <algorithm>
#include <cstdio>

#include "platform/com/Guid.h"
#include "platform/com/InprocServer.h"
#include "platform/text/Convert.h"
#include "wordhost/HostError.h"

namespace quillora::wordhost {

namespace {

// Read under the current-user root; each subkey name is taken as an add-in's ProgID.
constexpr std::u16string_view kWordAddInsKey = u"Software\\Microsoft\\Office\\Word\\Addins";

std::string Narrow(std::u16string_view text) {
    return text::Utf16ToUtf8(text);
}

// Reads the whole store on every call; a failed read is turned into a CHostError naming the file.
com::CRegistryTree ReadTree(const com::CRegistryStore& store) {
    com::CRegistryTree tree;
    const com::HRESULT hr = store.Read(&tree);
    if (com::Failed(hr)) {
        throw CHostError("the registry " + store.File().string() + " cannot be read", hr);
    }
    return tree;
}

}  // namespace

// Always gives 0x and eight upper-case hex digits, 10 characters, which fits the 16-byte buffer.
std::string HexResult(com::HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
    return text;
}

std::vector<RegisteredAddIn> RegisteredWordAddIns(const com::CRegistryStore& store) {
    const com::CRegistryTree tree = ReadTree(store);
    std::vector<RegisteredAddIn> addIns;
    for (const std::u16string& name :
         tree.SubKeyNames(com::RegistryRoot::CurrentUser, kWordAddInsKey)) {
        const std::u16string key = std::u16string(kWordAddInsKey) + u"\\" + name;
        RegisteredAddIn addIn;
        addIn.progId = name;
        // A missing FriendlyName becomes empty, and a missing LoadBehavior becomes 0, which does
        // not load at start-up.
        addIn.friendlyName =
            tree.GetString(com::RegistryRoot::CurrentUser, key, u"FriendlyName").value_or(u"");
        addIn.loadBehavior =
            tree.GetDword(com::RegistryRoot::CurrentUser, key, u"LoadBehavior").value_or(0);
        addIns.push_back(std::move(addIn));
    }
    return addIns;
}

com::ComPtr<com::IUnknown> CreateWordAddIn(const com::CRegistryStore& store,
                                           std::u16string_view progId) {
    const std::string name = Narrow(progId);
    // The ProgID must match a subkey name exactly for the add-in to be found.
    const std::vector<RegisteredAddIn> addIns = RegisteredWordAddIns(store);
    const auto addIn =
        std::find_if(addIns.begin(), addIns.end(),
                     [&](const RegisteredAddIn& entry) { return entry.progId == progId; });
    if (addIn == addIns.end()) {
        throw CHostError("the add-in " + name + " is not registered for Word",
                         com::REGDB_E_KEYMISSING);
    }
    // Tests bit 2 of LoadBehavior: 3 loads at start-up, 1 does not.
    if (!addIn->LoadsAtStartup()) {
        throw CHostError("the add-in " + name + " is not set to load at start-up (LoadBehavior " +
                             std::to_string(addIn->loadBehavior) + ")",
                         com::E_ABORT);
    }
    com::CLSID clsid{};
    com::HRESULT hr = com::CLSIDFromProgID(progId, &clsid);
    if (com::Failed(hr)) {
        throw CHostError("the ProgID " + name + " names no registered class", hr);
    }
    com::ComPtr<com::IUnknown> object;
    // Asks for IUnknown; the caller queries for any other interface it needs.
    hr = com::CoCreateInstance(clsid, nullptr, com::IUnknown::kIid,
                               reinterpret_cast<void**>(object.Put()));
    if (com::Failed(hr)) {
        // Only on failure, the store is read again to name the InprocServer32 path registered for
        // the CLSID; a missing value prints as "(none registered)".
        const std::u16string server =
            ReadTree(store)
                .GetString(com::RegistryRoot::ClassesRoot,
                           u"CLSID\\" + com::FormatGuid(clsid) + u"\\InprocServer32")
                .value_or(u"");
        throw CHostError("the add-in " + name + " cannot be created from its server " +
                             (server.empty() ? std::string("(none registered)") : Narrow(server)) +
                             ": " + HexResult(hr),
                         hr);
    }
    return object;
}

}  // namespace quillora::wordhost
