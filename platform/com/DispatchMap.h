#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/com/DispatchTypeInfo.h"
#include "platform/com/SafeArray.h"

namespace quillora::com {

namespace detail {

template <typename T>
inline constexpr bool kIsInterfacePointer =
    std::is_pointer_v<T>&& std::is_base_of_v<IUnknown, std::remove_pointer_t<T>>;

template <typename T>
inline constexpr bool kIsInterfaceOut =
    std::is_pointer_v<T>&& kIsInterfacePointer<std::remove_pointer_t<T>>;

// One argument of a bound member, taken from the VARIANT the type information prepared (already
// of the declared type). Interface out-parameters are collected here and stored after the call,
// so that an interface deriving from IDispatch lands in the VARIANT as its IDispatch.
template <typename T>
class CArgument {
public:
    explicit CArgument(VARIANT& value) : m_value(value) {}
    CArgument(const CArgument&) = delete;
    CArgument& operator=(const CArgument&) = delete;
    ~CArgument() {
        if constexpr (kIsInterfacePointer<T>) {
            if (m_queried != nullptr) {
                m_queried->Release();
            }
        }
    }

    // Interfaces other than IUnknown and IDispatch are asked for; false when the object
    // does not offer the declared interface.
    bool Prepare() {
        if constexpr (kIsInterfacePointer<T> && !std::is_same_v<T, IUnknown*> &&
                      !std::is_same_v<T, IDispatch*>) {
            if (m_value.punkVal == nullptr) {
                return true;
            }
            void* queried = nullptr;
            if (Failed(m_value.punkVal->QueryInterface(std::remove_pointer_t<T>::kIid, &queried))) {
                return false;
            }
            m_queried = static_cast<T>(queried);
        }
        return true;
    }

    T Get() {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            return m_value.lVal;
        } else if constexpr (std::is_same_v<T, std::int32_t*>) {
            return &m_value.lVal;
        } else if constexpr (std::is_same_v<T, std::int16_t>) {
            return m_value.iVal;  // VARIANT_BOOL and short share the same storage
        } else if constexpr (std::is_same_v<T, std::int16_t*>) {
            return &m_value.iVal;
        } else if constexpr (std::is_same_v<T, float>) {
            return m_value.fltVal;
        } else if constexpr (std::is_same_v<T, float*>) {
            return &m_value.fltVal;
        } else if constexpr (std::is_same_v<T, double>) {
            return m_value.dblVal;
        } else if constexpr (std::is_same_v<T, double*>) {
            return &m_value.dblVal;
        } else if constexpr (std::is_same_v<T, BSTR>) {
            return m_value.bstrVal;
        } else if constexpr (std::is_same_v<T, BSTR*>) {
            return &m_value.bstrVal;
        } else if constexpr (std::is_same_v<T, const VARIANT&>) {
            return m_value;
        } else if constexpr (std::is_same_v<T, VARIANT*>) {
            return &m_value;
        } else if constexpr (std::is_same_v<T, SAFEARRAY*>) {
            return m_value.parray;
        } else if constexpr (std::is_same_v<T, SAFEARRAY**>) {
            return &m_value.parray;
        } else if constexpr (std::is_same_v<T, IUnknown*>) {
            return m_value.vt == VT_DISPATCH ? static_cast<IUnknown*>(m_value.pdispVal)
                                             : m_value.punkVal;
        } else if constexpr (std::is_same_v<T, IDispatch*>) {
            return m_value.pdispVal;
        } else if constexpr (kIsInterfacePointer<T>) {
            return m_queried;
        } else if constexpr (kIsInterfaceOut<T>) {
            return &m_out;
        } else {
            static_assert(sizeof(T) == 0, "no automation type for this parameter");
        }
    }

    // Stores an interface the callee handed out into the VARIANT.
    void Commit() {
        if constexpr (kIsInterfaceOut<T>) {
            using Interface = std::remove_pointer_t<std::remove_pointer_t<T>>;
            if (m_value.vt == VT_DISPATCH) {
                if constexpr (std::is_base_of_v<IDispatch, Interface>) {
                    m_value.pdispVal = m_out;
                } else {
                    m_value.punkVal = m_out;  // declared IUnknown-based, typed as dispatch
                }
            } else {
                m_value.punkVal = m_out;
            }
        }
    }

private:
    using Queried = std::conditional_t<kIsInterfacePointer<T>, T, void*>;
    using Out = std::conditional_t<kIsInterfaceOut<T>, std::remove_pointer_t<T>, void*>;

    VARIANT& m_value;
    Queried m_queried = nullptr;
    Out m_out = nullptr;
};

template <auto Method>
struct MemberThunk;

template <typename TClass, typename... Args, HRESULT (TClass::*Method)(Args...)>
struct MemberThunk<Method> {
    static constexpr std::size_t kArity = sizeof...(Args);

    static HRESULT Call(TClass& object, std::span<VARIANT> values) {
        return CallWith(object, values, std::index_sequence_for<Args...>{});
    }

private:
    template <std::size_t... I>
    static HRESULT CallWith(TClass& object, std::span<VARIANT> values, std::index_sequence<I...>) {
        static_cast<void>(values);
        [[maybe_unused]] std::tuple<CArgument<Args>...> arguments(values[I]...);
        if (!(std::get<I>(arguments).Prepare() && ...)) {
            return DISP_E_TYPEMISMATCH;
        }
        const HRESULT hr = (object.*Method)(std::get<I>(arguments).Get()...);
        (std::get<I>(arguments).Commit(), ...);
        return hr;
    }
};

}  // namespace detail

// Binds the members of a C++ interface to the dispatch ids its type-library description gives
// them, so that late-bound calls reach the virtual members:
//   CDispatchMap<ICallback> map(library, u"ICallback");
//   map.Bind<&ICallback::GetImage>(u"GetImage");
// Parameter types map to automation types: std::int32_t (long), std::int16_t (VARIANT_BOOL,
// short), float, double, BSTR, const VARIANT&, SAFEARRAY*, interface pointers, and pointers to
// all of these for by-reference and out-parameters.
template <typename TInterface>
class CDispatchMap {
public:
    CDispatchMap(const TypeLibrary& library, std::u16string_view interfaceName)
        : m_info(library, interfaceName),
          m_status(m_info.Valid() ? S_OK : TYPE_E_ELEMENTNOTFOUND) {}

    // Binds `Method` to the member `name` of kind `kind`. A name the description lacks or a
    // parameter count that differs from the description makes Status() fail.
    template <auto Method>
    CDispatchMap& Bind(std::u16string_view name, MemberKind kind = MemberKind::Method) {
        using Thunk = detail::MemberThunk<Method>;
        const MemberDescription* member = m_info.Find(name, kind);
        if (member == nullptr) {
            Fail(TYPE_E_ELEMENTNOTFOUND, name);
        } else if (member->params.size() != Thunk::kArity) {
            Fail(DISP_E_BADPARAMCOUNT, name);
        } else {
            // Through a lambda, so that members inherited from a base interface bind too.
            m_bindings[Key(member->id, member->kind)] = [](TInterface& object,
                                                           std::span<VARIANT> values) {
                return Thunk::Call(object, values);
            };
        }
        return *this;
    }

    // S_OK while every binding matched the description; else the first mismatch.
    HRESULT Status() const { return m_status; }
    // The first member whose binding did not match.
    const std::u16string& FailedMember() const { return m_failedMember; }
    // True when every member of the description is bound.
    bool IsComplete() const {
        for (const MemberDescription& member : m_info.Members()) {
            if (m_bindings.find(Key(member.id, member.kind)) == m_bindings.end()) {
                return false;
            }
        }
        return true;
    }

    HRESULT GetIDsOfNames(char16_t** names, std::uint32_t count, DISPID* ids) const {
        return m_info.GetIDsOfNames(names, count, ids);
    }

    HRESULT Invoke(TInterface& object, DISPID id, std::uint16_t flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, std::uint32_t* argumentError) const {
        return m_info.Invoke(id, flags, params, result, exception, argumentError,
                             [&](const MemberDescription& member, std::span<VARIANT> values) {
                                 const auto it = m_bindings.find(Key(member.id, member.kind));
                                 if (it == m_bindings.end()) {
                                     return DISP_E_MEMBERNOTFOUND;
                                 }
                                 return it->second(object, values);
                             });
    }

private:
    using Binding = HRESULT (*)(TInterface&, std::span<VARIANT>);

    static std::int64_t Key(DISPID id, MemberKind kind) {
        return (static_cast<std::int64_t>(id) << 2) | static_cast<std::int64_t>(kind);
    }
    void Fail(HRESULT status, std::u16string_view name) {
        if (Succeeded(m_status)) {
            m_status = status;
            m_failedMember = std::u16string(name);
        }
    }

    CDispatchTypeInfo m_info;
    HRESULT m_status;
    std::u16string m_failedMember;
    std::unordered_map<std::int64_t, Binding> m_bindings;
};

}  // namespace quillora::com
