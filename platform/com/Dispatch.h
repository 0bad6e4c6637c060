#pragma once

#include <cstdint>

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

namespace quillora::com {

using DISPID = std::int32_t;
using LCID = std::uint32_t;

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

// What an Invoke call asks for; a caller may combine METHOD and PROPERTYGET.
inline constexpr std::uint16_t DISPATCH_METHOD = 0x1;
inline constexpr std::uint16_t DISPATCH_PROPERTYGET = 0x2;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUT = 0x4;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUTREF = 0x8;

// Arguments of an Invoke call, the last argument first; named arguments come first in rgvarg.
struct DISPPARAMS {
    VARIANT* rgvarg;
    DISPID* rgdispidNamedArgs;
    std::uint32_t cArgs;
    std::uint32_t cNamedArgs;
};

// Describes a failure that Invoke reports as DISP_E_EXCEPTION. The caller frees the BSTRs.
struct EXCEPINFO {
    std::uint16_t wCode;
    std::uint16_t wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    std::uint32_t dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    HRESULT scode;
};

class ITypeInfo;

// Late binding: members found by name and called with VARIANT arguments. Office reaches ribbon
// callbacks, and Word its event sinks, only through this interface.
class IDispatch : public IUnknown {
public:
    static constexpr IID kIid = GuidLiteral("00020400-0000-0000-C000-000000000046");

    // 1 when the object offers type information through GetTypeInfo, else 0.
    virtual HRESULT GetTypeInfoCount(std::uint32_t* count) = 0;
    // The object's type information.
    virtual HRESULT GetTypeInfo(std::uint32_t index, LCID locale, ITypeInfo** info) = 0;
    // Dispatch ids of a member name (names[0]) and of its parameter names (names[1..]).
    virtual HRESULT GetIDsOfNames(const IID& reserved, char16_t** names, std::uint32_t count,
                                  LCID locale, DISPID* ids) = 0;
    // Calls member `id` with `params`; the return value goes to `result` when not null.
    virtual HRESULT Invoke(DISPID id, const IID& reserved, LCID locale, std::uint16_t flags,
                           DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                           std::uint32_t* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

}  // namespace quillora::com
