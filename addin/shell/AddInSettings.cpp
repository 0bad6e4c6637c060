/*
 * Reads the prefetch setting from the current user's Word add-in key through a registry snapshot,
 * then bounds it for the whole-document run.
 */
#include "addin/shell/AddInSettings.h"

#include <algorithm>
#include <string>

#include "addin/shell/Identifiers.h"

namespace quillora::addin {

int PrefetchRequests(const com::CRegistryStore& store) {
    com::CRegistryTree tree;
    com::DWORD requests = 0;
    if (com::Succeeded(store.Read(&tree))) {
        const std::u16string key =
            std::u16string(u"Software\\Microsoft\\Office\\Word\\Addins\\") + kConnectProgId;
        requests =
            tree.GetDword(com::RegistryRoot::CurrentUser, key, u"PrefetchRequests").value_or(0);
    }
    // A failed read, a missing value and a stored 0 all arrive here. For example, missing gives 4,
    // 1 stays 1, and 40 is clamped to 16.
    if (requests == 0) {
        requests = kDefaultPrefetchRequests;
    }
    return static_cast<int>(std::min(requests, kMostPrefetchRequests));
}

}  // namespace quillora::addin
