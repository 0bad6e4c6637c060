/*
 * Helpers for ribbon callbacks: one turns the dispatch argument Office passes into the control's
 * id, throwing ComError(E_INVALIDARG) for a null or non-ribbon argument, and one copies text into
 * a newly allocated BSTR for the get-callbacks.
 */
#include "addin/shell/RibbonControl.h"

#include "platform/com/ComError.h"
#include "platform/office/Ribbon.h"

namespace quillora::addin {

std::u16string RibbonControlId(com::IDispatch* control) {
    if (control == nullptr) {
        throw com::ComError(com::E_INVALIDARG);
    }
    com::ComPtr<office::IRibbonControl> ribbonControl;
    if (com::Failed(control->QueryInterface(office::IRibbonControl::kIid,
                                            reinterpret_cast<void**>(ribbonControl.Put())))) {
        throw com::ComError(com::E_INVALIDARG);
    }
    com::CComBSTR id;
    com::ThrowIfFailed(ribbonControl->get_Id(id.Put()));
    return std::u16string(id.View());
}

com::HRESULT OutputText(std::u16string_view text, com::BSTR* out) {
    if (out == nullptr) {
        return com::E_POINTER;
    }
    *out = com::SysAllocStringLen(text.data(), static_cast<std::uint32_t>(text.size()));
    // A failed allocation leaves *out null and is reported as E_OUTOFMEMORY.
    return *out == nullptr ? com::E_OUTOFMEMORY : com::S_OK;
}

}  // namespace quillora::addin
