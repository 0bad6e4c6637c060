#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Export.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

namespace quillora::com {

class IDispatch;
struct SAFEARRAY;

using VARTYPE = std::uint16_t;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_ARRAY = 0x2000;
inline constexpr VARTYPE VT_BYREF = 0x4000;
inline constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

// Automation boolean: all bits set for true.
using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// A value of one of the automation types, tagged by `vt`. By-reference forms point at storage
// the caller owns; owning forms (BSTR, interfaces, arrays) are released by VariantClear.
struct VARIANT {
    VARTYPE vt;
    std::uint16_t wReserved1;
    std::uint16_t wReserved2;
    std::uint16_t wReserved3;
    union {
        std::int32_t lVal;
        std::int16_t iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        std::int16_t* piVal;
        std::int32_t* plVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        HRESULT* pscode;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        void* byref;
    };
};

// Makes `value` VT_EMPTY without looking at what it held.
QPLATFORM_API void VariantInit(VARIANT* value);
// Frees what `value` owns and makes it VT_EMPTY.
QPLATFORM_API HRESULT VariantClear(VARIANT* value);
// Clears `target`, then makes it a copy of `source` (BSTRs duplicated, interfaces referenced).
QPLATFORM_API HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
// Converts `source` (by-reference forms are followed) to type `type` into `target`. Numbers and
// booleans convert into each other, VT_EMPTY into zero, false or "", interfaces through
// QueryInterface; anything else is DISP_E_TYPEMISMATCH, a number out of range DISP_E_OVERFLOW.
// `flags` (the locale and boolean-text options of Windows) are not used.
// `target` may be `source`.
QPLATFORM_API HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, std::uint16_t flags,
                                        VARTYPE type);

// Owns one VARIANT and clears it at the end of its life.
class QPLATFORM_API CComVariant : public VARIANT {
public:
    CComVariant() { VariantInit(this); }
    CComVariant(bool value);
    CComVariant(std::int32_t value);
    CComVariant(double value);
    CComVariant(std::u16string_view text);
    CComVariant(const char16_t* text)
        : CComVariant(text == nullptr ? std::u16string_view() : std::u16string_view(text)) {}
    CComVariant(IDispatch* value);
    CComVariant(IUnknown* value);
    CComVariant(const VARIANT& other);
    CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}
    ~CComVariant() { VariantClear(this); }
    CComVariant& operator=(const CComVariant& other);

    // Empties the value (releasing what it owned).
    HRESULT Clear() { return VariantClear(this); }
    // Converts the value in place.
    HRESULT ChangeType(VARTYPE type) { return VariantChangeType(this, this, 0, type); }
};

}  // namespace quillora::com
