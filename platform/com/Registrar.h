#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Export.h"
#include "platform/HResult.h"
#include "platform/com/Registry.h"

namespace quillora::win {
class CResourceModule;
}

namespace quillora::com {

enum class RegistrarMode { Register, Unregister };

// Runs registrar scripts in ATL's syntax:
//   HKCR { NoRemove CLSID { ForceRemove {clsid} = s 'Name' { InprocServer32 = s '%MODULE%'
//          { val ThreadingModel = s 'Apartment' } } } }
// Roots HKCR/HKEY_CLASSES_ROOT and HKCU/HKEY_CURRENT_USER; keys with an optional default value;
// `val` named values; `s` strings and `d` DWORDs (decimal or 0x hex); `NoRemove` keys stay at
// unregistration, `ForceRemove` keys are deleted with their contents before registration writes
// them and at unregistration, `Delete` keys are deleted at registration. %NAME% is replaced by
// the value added for NAME and %% by %, inside names and values only: a replacement text is
// always taken literally. A script that does not parse changes nothing and fails with
// DISP_E_EXCEPTION.
class QPLATFORM_API CRegistrar {
public:
    // Adds (or replaces) the text that %key% stands for; keys ignore case.
    void AddReplacement(std::u16string_view key, std::u16string_view value);
    void ClearReplacements() { m_replacements.clear(); }

    // Applies `script` to `tree`.
    HRESULT Run(std::u16string_view script, RegistrarMode mode, CRegistryTree& tree) const;
    // Applies `script` to the file-backed registry of `store`.
    HRESULT Run(std::u16string_view script, RegistrarMode mode, const CRegistryStore& store) const;
    // Applies the REGISTRY resource `id` of `resources` (in the thread's UI language, read in the
    // ANSI code page) to `store`. TYPE_E_ELEMENTNOTFOUND when the resource is missing.
    HRESULT RunResource(const win::CResourceModule& resources, int id, RegistrarMode mode,
                        const CRegistryStore& store) const;

private:
    // `text` with its %NAME% and %% replaced; nullopt for an unknown name or a lone %.
    std::optional<std::u16string> Expand(std::u16string_view text) const;

    std::vector<std::pair<std::u16string, std::u16string>> m_replacements;
};

}  // namespace quillora::com
