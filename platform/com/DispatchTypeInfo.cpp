#include "platform/com/DispatchTypeInfo.h"

#include <algorithm>
#include <new>

#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/NameCompare.h"
#include "platform/com/SafeArray.h"

namespace quillora::com {

namespace {

bool KindMatches(MemberKind kind, std::uint16_t flags) {
    switch (kind) {
        case MemberKind::Method:
            return (flags & DISPATCH_METHOD) != 0;
        case MemberKind::PropertyGet:
            return (flags & DISPATCH_PROPERTYGET) != 0;
        case MemberKind::PropertyPut:
            return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    }
    return false;
}

bool HasReturnValue(const MemberDescription& member) {
    return !member.params.empty() && member.params.back().direction == ParamDirection::RetVal;
}

// An empty value of `type`, ready to be written by the callee.
VARIANT EmptyOf(VARTYPE type) {
    VARIANT value;
    VariantInit(&value);
    value.vt = type == VT_VARIANT ? VT_EMPTY : type;
    return value;
}

// The value an in-parameter receives: the argument converted to the declared base type.
HRESULT InValue(const VARIANT& argument, const ParamDescription& param, VARIANT* value) {
    if (param.type == VT_VARIANT) {
        const VARIANT& source =
            argument.vt == (VT_BYREF | VT_VARIANT) ? *argument.pvarVal : argument;
        return VariantCopy(value, &source);
    }
    if ((param.type & VT_ARRAY) != 0) {
        // Arrays are lent to the callee for the time of the call, never copied.
        VARIANT source;
        if (argument.vt == param.type) {
            source = argument;
        } else if (argument.vt == (VT_BYREF | param.type)) {
            source.vt = param.type;
            source.parray = *argument.pparray;
        } else {
            return DISP_E_TYPEMISMATCH;
        }
        *value = source;
        return S_OK;
    }
    return VariantChangeType(value, &argument, 0, param.type);
}

// The value an out-parameter starts with. A callee may leave an out-parameter alone, and the
// caller's storage must then keep what it held, as it does when the callee writes through the
// caller's own pointer: numbers start as the caller's value, owning types as empty (they are only
// written back when the callee set them).
VARIANT OutValue(const VARIANT& argument, VARTYPE type) {
    VARIANT value = EmptyOf(type);
    if (argument.vt != (VT_BYREF | type)) {
        return value;
    }
    switch (type) {
        case VT_I2:
            value.iVal = *argument.piVal;
            break;
        case VT_I4:
            value.lVal = *argument.plVal;
            break;
        case VT_R4:
            value.fltVal = *argument.pfltVal;
            break;
        case VT_R8:
            value.dblVal = *argument.pdblVal;
            break;
        case VT_BOOL:
            value.boolVal = *argument.pboolVal;
            break;
        case VT_ERROR:
            value.scode = *argument.pscode;
            break;
        default:
            break;
    }
    return value;
}

// True when the callee left an owning out-value unset, so that the caller's storage stays as it
// was.
bool LeftUnset(const VARIANT& value) {
    switch (value.vt) {
        case VT_EMPTY:
            return true;
        case VT_BSTR:
            return value.bstrVal == nullptr;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            return value.punkVal == nullptr;
        default:
            return (value.vt & VT_ARRAY) != 0 && value.parray == nullptr;
    }
}

bool IsWritableReference(const VARIANT& argument, VARTYPE type) {
    return argument.byref != nullptr &&
           (argument.vt == (VT_BYREF | VT_VARIANT) || argument.vt == (VT_BYREF | type));
}

// Moves `value` into the caller's storage behind `argument`; what an in/out argument held is
// freed first.
void WriteBack(VARIANT* argument, VARIANT& value, ParamDirection direction) {
    const bool replacing = direction == ParamDirection::InOut;
    if (argument->vt == (VT_BYREF | VT_VARIANT)) {
        if (replacing) {
            VariantClear(argument->pvarVal);
        }
        *argument->pvarVal = value;
        VariantInit(&value);
        return;
    }
    const VARTYPE type = argument->vt & ~VT_BYREF;
    if ((type & VT_ARRAY) != 0) {
        if (replacing && *argument->pparray != value.parray) {
            SafeArrayDestroy(*argument->pparray);
        }
        *argument->pparray = value.parray;
        VariantInit(&value);
        return;
    }
    switch (type) {
        case VT_I2:
            *argument->piVal = value.iVal;
            break;
        case VT_I4:
            *argument->plVal = value.lVal;
            break;
        case VT_R4:
            *argument->pfltVal = value.fltVal;
            break;
        case VT_R8:
            *argument->pdblVal = value.dblVal;
            break;
        case VT_BOOL:
            *argument->pboolVal = value.boolVal;
            break;
        case VT_ERROR:
            *argument->pscode = value.scode;
            break;
        case VT_BSTR:
            if (replacing) {
                SysFreeString(*argument->pbstrVal);
            }
            *argument->pbstrVal = value.bstrVal;
            break;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            if (replacing && *argument->ppunkVal != nullptr) {
                if (type == VT_DISPATCH) {
                    (*argument->ppdispVal)->Release();
                } else {
                    (*argument->ppunkVal)->Release();
                }
            }
            if (type == VT_DISPATCH) {
                *argument->ppdispVal = value.pdispVal;
            } else {
                *argument->ppunkVal = value.punkVal;
            }
            break;
        default:
            VariantClear(&value);
            return;
    }
    VariantInit(&value);
}

void FillException(EXCEPINFO* exception, HRESULT failure) {
    *exception = EXCEPINFO{};
    exception->scode = failure;
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.Put()) == S_OK && info) {
        info->GetSource(&exception->bstrSource);
        info->GetDescription(&exception->bstrDescription);
        info->GetHelpFile(&exception->bstrHelpFile);
        info->GetHelpContext(&exception->dwHelpContext);
    }
}

// Clears the values the call did not hand on; lent arrays belong to the caller.
void ClearValues(std::vector<VARIANT>& values) {
    for (VARIANT& value : values) {
        if ((value.vt & VT_ARRAY) != 0) {
            VariantInit(&value);
        } else {
            VariantClear(&value);
        }
    }
}

}  // namespace

CDispatchTypeInfo::CDispatchTypeInfo(const TypeLibrary& library,
                                     std::u16string_view interfaceName) {
    const TypeDescription* type = library.Find(interfaceName);
    if (type == nullptr || type->kind == TypeKind::CoClass) {
        return;
    }
    // Base members first, as they come first in the interface's slots.
    std::vector<const TypeDescription*> chain;
    for (; type != nullptr && chain.size() <= library.types.size();
         type = type->base.empty() ? nullptr : library.Find(type->base)) {
        chain.push_back(type);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        m_members.insert(m_members.end(), (*it)->members.begin(), (*it)->members.end());
    }
    m_valid = true;
}

const MemberDescription* CDispatchTypeInfo::Find(std::u16string_view name, MemberKind kind) const {
    const auto it = std::find_if(m_members.begin(), m_members.end(), [&](const auto& member) {
        return member.kind == kind && NamesEqual(member.name, name);
    });
    return it == m_members.end() ? nullptr : &*it;
}

const MemberDescription* CDispatchTypeInfo::FindById(DISPID id, std::uint16_t flags,
                                                     bool* idKnown) const {
    *idKnown = false;
    for (const MemberDescription& member : m_members) {
        if (member.id == id) {
            *idKnown = true;
            if (KindMatches(member.kind, flags)) {
                return &member;
            }
        }
    }
    return nullptr;
}

HRESULT CDispatchTypeInfo::GetIDsOfNames(char16_t** names, std::uint32_t count, DISPID* ids) const {
    if (names == nullptr || ids == nullptr || count == 0) {
        return E_INVALIDARG;
    }
    std::fill(ids, ids + count, DISPID_UNKNOWN);
    const auto member = std::find_if(m_members.begin(), m_members.end(), [&](const auto& m) {
        return names[0] != nullptr && NamesEqual(m.name, names[0]);
    });
    if (member == m_members.end()) {
        return DISP_E_UNKNOWNNAME;
    }
    ids[0] = member->id;
    HRESULT result = S_OK;
    for (std::uint32_t i = 1; i < count; ++i) {
        const auto param = std::find_if(
            member->params.begin(), member->params.end(),
            [&](const auto& p) { return names[i] != nullptr && NamesEqual(p.name, names[i]); });
        if (param == member->params.end()) {
            result = DISP_E_UNKNOWNNAME;
        } else {
            ids[i] = static_cast<DISPID>(param - member->params.begin());
        }
    }
    return result;
}

HRESULT CDispatchTypeInfo::Invoke(DISPID id, std::uint16_t flags, DISPPARAMS* params,
                                  VARIANT* result, EXCEPINFO* exception,
                                  std::uint32_t* argumentError, const Call& call) const {
    if (params == nullptr || (params->cArgs > 0 && params->rgvarg == nullptr) ||
        params->cNamedArgs > params->cArgs) {
        return E_INVALIDARG;
    }
    bool idKnown = false;
    const MemberDescription* member = FindById(id, flags, &idKnown);
    if (member == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    const std::size_t total = member->params.size();
    const std::size_t expected = total - (HasReturnValue(*member) ? 1 : 0);
    if (params->cArgs != expected) {
        return DISP_E_BADPARAMCOUNT;
    }

    // Which argument feeds which parameter, and its index in rgvarg for error reports.
    std::vector<VARIANT*> sources(expected, nullptr);
    std::vector<std::uint32_t> sourceIndex(expected, 0);
    for (std::uint32_t i = 0; i < params->cNamedArgs; ++i) {
        const DISPID named = params->rgdispidNamedArgs[i];
        const std::int64_t target =
            named == DISPID_PROPERTYPUT ? static_cast<std::int64_t>(expected) - 1 : named;
        if (target < 0 || target >= static_cast<std::int64_t>(expected) ||
            sources[static_cast<std::size_t>(target)] != nullptr) {
            if (argumentError != nullptr) {
                *argumentError = i;
            }
            return DISP_E_PARAMNOTFOUND;
        }
        sources[static_cast<std::size_t>(target)] = &params->rgvarg[i];
        sourceIndex[static_cast<std::size_t>(target)] = i;
    }
    const std::uint32_t positional = params->cArgs - params->cNamedArgs;
    for (std::uint32_t k = 0; k < positional; ++k) {
        const std::uint32_t index = params->cArgs - 1 - k;
        if (sources[k] != nullptr) {
            return DISP_E_PARAMNOTFOUND;
        }
        sources[k] = &params->rgvarg[index];
        sourceIndex[k] = index;
    }

    std::vector<VARIANT> values(total);
    for (VARIANT& value : values) {
        VariantInit(&value);
    }
    for (std::size_t i = 0; i < expected; ++i) {
        const ParamDescription& param = member->params[i];
        const VARIANT& argument = *sources[i];
        HRESULT hr = S_OK;
        if (param.direction == ParamDirection::In) {
            hr = InValue(argument, param, &values[i]);
        } else if (!IsWritableReference(argument, param.type)) {
            hr = DISP_E_TYPEMISMATCH;
        } else if (param.direction == ParamDirection::InOut) {
            hr = param.type == VT_VARIANT && argument.vt == (VT_BYREF | VT_VARIANT)
                     ? VariantCopy(&values[i], argument.pvarVal)
                     : VariantChangeType(&values[i], &argument, 0, param.type);
        } else {
            values[i] = OutValue(argument, param.type);
        }
        if (Failed(hr)) {
            ClearValues(values);
            if (argumentError != nullptr) {
                *argumentError = sourceIndex[i];
            }
            return hr == E_NOINTERFACE ? DISP_E_TYPEMISMATCH : hr;
        }
    }
    if (HasReturnValue(*member)) {
        values.back() = EmptyOf(member->params.back().type);
    }

    HRESULT hr = S_OK;
    try {
        hr = call(*member, values);
    } catch (const ComError& error) {
        hr = error.Error();
    } catch (const std::bad_alloc&) {
        hr = E_OUTOFMEMORY;
    } catch (...) {
        // Nothing may unwind into the caller's module.
        hr = E_UNEXPECTED;
    }
    if (Failed(hr)) {
        ClearValues(values);
        if (exception == nullptr) {
            return hr;
        }
        FillException(exception, hr);
        return DISP_E_EXCEPTION;
    }

    for (std::size_t i = 0; i < expected; ++i) {
        const ParamDirection direction = member->params[i].direction;
        if (direction == ParamDirection::InOut ||
            (direction == ParamDirection::Out && !LeftUnset(values[i]))) {
            WriteBack(sources[i], values[i], direction);
        }
    }
    if (HasReturnValue(*member) && result != nullptr) {
        *result = values.back();
        VariantInit(&values.back());
    }
    ClearValues(values);
    return hr;
}

}  // namespace quillora::com
