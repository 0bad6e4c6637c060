#include "platform/com/Variant.h"

#include <cmath>
#include <limits>

#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"

namespace quillora::com {

namespace {

// A by-reference VARIANT seen as the value it points at; null for VT_BYREF of an unknown type.
bool Dereference(const VARIANT& source, VARIANT* value) {
    VariantInit(value);
    if ((source.vt & VT_BYREF) == 0) {
        *value = source;
        return true;
    }
    const VARTYPE base = source.vt & ~VT_BYREF;
    if (source.byref == nullptr) {
        return false;
    }
    value->vt = base;
    if ((base & VT_ARRAY) != 0) {
        value->parray = *source.pparray;
        return true;
    }
    switch (base) {
        case VT_I2:
            value->iVal = *source.piVal;
            return true;
        case VT_I4:
            value->lVal = *source.plVal;
            return true;
        case VT_R4:
            value->fltVal = *source.pfltVal;
            return true;
        case VT_R8:
            value->dblVal = *source.pdblVal;
            return true;
        case VT_BOOL:
            value->boolVal = *source.pboolVal;
            return true;
        case VT_ERROR:
            value->scode = *source.pscode;
            return true;
        case VT_BSTR:
            value->bstrVal = *source.pbstrVal;
            return true;
        case VT_UNKNOWN:
            value->punkVal = *source.ppunkVal;
            return true;
        case VT_DISPATCH:
            value->pdispVal = *source.ppdispVal;
            return true;
        case VT_VARIANT:
            return Dereference(*source.pvarVal, value);
        default:
            return false;
    }
}

bool IsNumeric(VARTYPE type) {
    return type == VT_I2 || type == VT_I4 || type == VT_R4 || type == VT_R8 || type == VT_BOOL ||
           type == VT_EMPTY;
}

double NumberOf(const VARIANT& value) {
    switch (value.vt) {
        case VT_I2:
            return value.iVal;
        case VT_I4:
            return value.lVal;
        case VT_R4:
            return value.fltVal;
        case VT_R8:
            return value.dblVal;
        case VT_BOOL:
            return value.boolVal != VARIANT_FALSE ? -1.0 : 0.0;
        default:
            return 0.0;
    }
}

// Automation rounds half to even when it turns a floating value into an integer.
template <typename Int>
HRESULT ToInteger(double number, Int* out) {
    const double rounded = std::nearbyint(number);
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        return DISP_E_OVERFLOW;
    }
    *out = static_cast<Int>(rounded);
    return S_OK;
}

HRESULT ConvertNumber(const VARIANT& value, VARTYPE type, VARIANT* out) {
    const double number = NumberOf(value);
    out->vt = type;
    switch (type) {
        case VT_I2:
            return ToInteger(number, &out->iVal);
        case VT_I4:
            return ToInteger(number, &out->lVal);
        case VT_R4:
            if (std::fabs(number) > std::numeric_limits<float>::max()) {
                return DISP_E_OVERFLOW;
            }
            out->fltVal = static_cast<float>(number);
            return S_OK;
        case VT_R8:
            out->dblVal = number;
            return S_OK;
        case VT_BOOL:
            out->boolVal = number != 0.0 ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        default:
            return DISP_E_TYPEMISMATCH;
    }
}

HRESULT ConvertInterface(const VARIANT& value, VARTYPE type, VARIANT* out) {
    out->vt = type;
    out->punkVal = nullptr;
    if (value.punkVal == nullptr) {
        return S_OK;
    }
    const IID& iid = type == VT_DISPATCH ? IDispatch::kIid : IUnknown::kIid;
    void* result = nullptr;
    const HRESULT hr = value.punkVal->QueryInterface(iid, &result);
    if (Failed(hr)) {
        return hr == E_NOINTERFACE ? DISP_E_TYPEMISMATCH : hr;
    }
    if (type == VT_DISPATCH) {
        out->pdispVal = static_cast<IDispatch*>(result);
    } else {
        out->punkVal = static_cast<IUnknown*>(result);
    }
    return S_OK;
}

// The converted value as a new VARIANT that owns what it holds.
HRESULT Convert(const VARIANT& value, VARTYPE type, VARIANT* out) {
    VariantInit(out);
    if (value.vt == type) {
        return VariantCopy(out, &value);
    }
    if (IsNumeric(value.vt) && IsNumeric(type)) {
        return ConvertNumber(value, type, out);
    }
    if (value.vt == VT_EMPTY && type == VT_BSTR) {
        out->vt = VT_BSTR;
        out->bstrVal = SysAllocStringLen(nullptr, 0);
        return out->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    const bool fromInterface = value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH;
    const bool toInterface = type == VT_UNKNOWN || type == VT_DISPATCH;
    if (fromInterface && toInterface) {
        return ConvertInterface(value, type, out);
    }
    if (value.vt == VT_EMPTY && toInterface) {
        out->vt = type;
        out->punkVal = nullptr;
        return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
}

}  // namespace

void VariantInit(VARIANT* value) {
    value->vt = VT_EMPTY;
    value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
    value->dblVal = 0;
}

HRESULT VariantClear(VARIANT* value) {
    if (value == nullptr) {
        return E_INVALIDARG;
    }
    if ((value->vt & VT_BYREF) == 0) {
        if ((value->vt & VT_ARRAY) != 0) {
            SafeArrayDestroy(value->parray);
        } else if (value->vt == VT_BSTR) {
            SysFreeString(value->bstrVal);
        } else if ((value->vt == VT_UNKNOWN || value->vt == VT_DISPATCH) &&
                   value->punkVal != nullptr) {
            if (value->vt == VT_DISPATCH) {
                value->pdispVal->Release();
            } else {
                value->punkVal->Release();
            }
        }
    }
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
    if (target == nullptr || source == nullptr) {
        return E_INVALIDARG;
    }
    if (target == source) {
        return S_OK;
    }
    VariantClear(target);
    if ((source->vt & (VT_BYREF | VT_ARRAY)) == VT_ARRAY) {
        // Arrays are only handed over, never duplicated, in the calls this layer serves.
        return DISP_E_BADVARTYPE;
    }
    *target = *source;
    if ((source->vt & VT_BYREF) != 0) {
        return S_OK;
    }
    if (source->vt == VT_BSTR && source->bstrVal != nullptr) {
        target->bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (target->bstrVal == nullptr) {
            VariantInit(target);
            return E_OUTOFMEMORY;
        }
    } else if (source->vt == VT_DISPATCH && source->pdispVal != nullptr) {
        source->pdispVal->AddRef();
    } else if (source->vt == VT_UNKNOWN && source->punkVal != nullptr) {
        source->punkVal->AddRef();
    }
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, std::uint16_t /*flags*/,
                          VARTYPE type) {
    if (target == nullptr || source == nullptr) {
        return E_INVALIDARG;
    }
    VARIANT value;
    if (!Dereference(*source, &value)) {
        return DISP_E_BADVARTYPE;
    }
    VARIANT converted;
    const HRESULT hr = Convert(value, type, &converted);
    if (Failed(hr)) {
        return hr;
    }
    VariantClear(target);
    *target = converted;
    return S_OK;
}

CComVariant::CComVariant(bool value) {
    VariantInit(this);
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

CComVariant::CComVariant(std::int32_t value) {
    VariantInit(this);
    vt = VT_I4;
    lVal = value;
}

CComVariant::CComVariant(double value) {
    VariantInit(this);
    vt = VT_R8;
    dblVal = value;
}

CComVariant::CComVariant(std::u16string_view text) {
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = SysAllocStringLen(text.data(), static_cast<std::uint32_t>(text.size()));
}

CComVariant::CComVariant(IDispatch* value) {
    VariantInit(this);
    vt = VT_DISPATCH;
    pdispVal = value;
    if (value != nullptr) {
        value->AddRef();
    }
}

CComVariant::CComVariant(IUnknown* value) {
    VariantInit(this);
    vt = VT_UNKNOWN;
    punkVal = value;
    if (value != nullptr) {
        value->AddRef();
    }
}

CComVariant::CComVariant(const VARIANT& other) {
    VariantInit(this);
    VariantCopy(this, &other);
}

CComVariant& CComVariant::operator=(const CComVariant& other) {
    VariantCopy(this, &other);
    return *this;
}

}  // namespace quillora::com
