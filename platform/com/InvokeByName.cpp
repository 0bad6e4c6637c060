#include "platform/com/InvokeByName.h"

#include <string>
#include <vector>

namespace quillora::com {

HRESULT InvokeByName(IDispatch* object, std::u16string_view member, std::uint16_t flags,
                     std::span<const VARIANT> arguments, VARIANT* result, EXCEPINFO* exception) {
    if (object == nullptr) {
        return E_POINTER;
    }
    std::u16string name(member);
    char16_t* names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = object->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (Failed(hr)) {
        return hr;
    }
    // The callee reads these copies; what they point at stays the caller's.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<std::uint32_t>(reversed.size()), 0};
    return object->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, exception,
                          nullptr);
}

}  // namespace quillora::com
