#pragma once

#include <string_view>

#include "platform/Export.h"
#include "platform/HResult.h"
#include "platform/com/Registry.h"
#include "platform/com/TypeLib.h"

namespace quillora::com {

// Writes the keys that make `library` findable: HKCR\TypeLib\{libid}\<major.minor> (its help
// string, "FLAGS", "HELPDIR" and the file under <lcid in hex>\win32 or win64), and for every
// dual, automation or dispatch interface HKCR\Interface\{iid} with its name, the automation
// marshaller as proxy and the library's id and version.
QPLATFORM_API HRESULT RegisterTypeLib(const TypeLibrary& library, std::u16string_view path,
                                      std::u16string_view helpDirectory, CRegistryTree& tree);
// Removes what RegisterTypeLib wrote; the library's key goes too once no version is left.
// TYPE_E_LIBNOTREGISTERED when this version is not registered.
QPLATFORM_API HRESULT UnRegisterTypeLib(const TypeLibrary& library, CRegistryTree& tree);

}  // namespace quillora::com
