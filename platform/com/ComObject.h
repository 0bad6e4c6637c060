#pragma once

#include <atomic>
#include <cstdint>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/com/Dispatch.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/Unknown.h"

namespace quillora::com {

// The lock count of the module (shared library or program) this header is compiled into: live
// objects and server locks. The build hides inline definitions inside their module, so every
// server has a count of its own, as every Windows module has its own ATL module object.
class CModuleLock {
public:
    std::int32_t Lock() { return ++m_count; }
    std::int32_t Unlock() { return --m_count; }
    std::int32_t Count() const { return m_count; }

private:
    std::atomic<std::int32_t> m_count{0};
};

inline CModuleLock& ThisModuleLock() {
    static CModuleLock lock;
    return lock;
}

namespace detail {

// An interface whose IDispatch members the class writes itself (see CSelfDispatch).
template <typename Interface>
concept AnswersItsOwnCalls = Interface::kAnswersItsOwnCalls;

// The first interface whose late-bound calls the dispatch map answers.
template <typename Interface>
constexpr bool kMapDispatched =
    std::is_base_of_v<IDispatch, Interface> && !AnswersItsOwnCalls<Interface>;

template <typename Interface, typename... Rest>
struct FirstDispatch {
    using Type = std::conditional_t<kMapDispatched<Interface>, Interface,
                                    typename FirstDispatch<Rest...>::Type>;
};
template <typename Interface>
struct FirstDispatch<Interface> {
    using Type = std::conditional_t<kMapDispatched<Interface>, Interface, void>;
};

// No ITypeInfo is offered: callers bind by name through GetIDsOfNames.
inline HRESULT NoTypeInfoCount(std::uint32_t* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}
inline HRESULT NoTypeInfo(ITypeInfo** info) {
    if (info != nullptr) {
        *info = nullptr;
    }
    return DISP_E_BADINDEX;
}

template <typename... Interfaces>
class CInterfaces : public Interfaces... {
protected:
    ~CInterfaces() = default;
};

// Answers IDispatch, for every dual interface of the object at once, from the dispatch map of
// the first of them (`Dispatch`), which the object offers as
//   const CDispatchMap<Dispatch>& DispatchMap() const;
template <typename Derived, typename Dispatch, typename... Interfaces>
class CDispatchInterfaces : public Interfaces... {
public:
    HRESULT GetTypeInfoCount(std::uint32_t* count) override { return NoTypeInfoCount(count); }
    HRESULT GetTypeInfo(std::uint32_t, LCID, ITypeInfo** info) override { return NoTypeInfo(info); }
    HRESULT GetIDsOfNames(const IID&, char16_t** names, std::uint32_t count, LCID,
                          DISPID* ids) override {
        return static_cast<const Derived*>(this)->DispatchMap().GetIDsOfNames(names, count, ids);
    }
    HRESULT Invoke(DISPID id, const IID&, LCID, std::uint16_t flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, std::uint32_t* argumentError) override {
        Derived& self = *static_cast<Derived*>(this);
        return self.DispatchMap().Invoke(static_cast<Dispatch&>(self), id, flags, params, result,
                                         exception, argumentError);
    }

protected:
    ~CDispatchInterfaces() = default;
};

template <typename Derived, typename... Interfaces>
using ObjectInterfaces = std::conditional_t<
    std::is_void_v<typename FirstDispatch<Interfaces...>::Type>, CInterfaces<Interfaces...>,
    CDispatchInterfaces<Derived, typename FirstDispatch<Interfaces...>::Type, Interfaces...>>;

}  // namespace detail

// IDispatch for an object without a type description that answers its calls itself (an event
// sink): it writes GetIDsOfNames and Invoke, and the class offers it as IDispatch.
class CSelfDispatch : public IDispatch {
public:
    static constexpr bool kAnswersItsOwnCalls = true;

    HRESULT GetTypeInfoCount(std::uint32_t* count) override {
        return detail::NoTypeInfoCount(count);
    }
    HRESULT GetTypeInfo(std::uint32_t, LCID, ITypeInfo** info) override {
        return detail::NoTypeInfo(info);
    }

protected:
    ~CSelfDispatch() = default;
};

// A COM class implementing `Interfaces`, in the order of its interface map: reference counting,
// QueryInterface (IUnknown is the first interface, IDispatch the first that derives from
// IDispatch) and, when an interface derives from IDispatch, late binding through the class's
//   public: const CDispatchMap<FirstDualInterface>& DispatchMap() const;
// Objects start with one reference, owned by their creator, and keep their module loaded while
// they live.
template <typename Derived, typename... Interfaces>
class CComObjectBase : public detail::ObjectInterfaces<Derived, Interfaces...> {
public:
    CComObjectBase() { ThisModuleLock().Lock(); }
    virtual ~CComObjectBase() { ThisModuleLock().Unlock(); }
    CComObjectBase(const CComObjectBase&) = delete;
    CComObjectBase& operator=(const CComObjectBase&) = delete;

    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = Find<Interfaces...>(iid);
        if (*object == nullptr) {
            if (iid == IUnknown::kIid) {
                *object = static_cast<IUnknown*>(static_cast<First*>(this));
            } else if constexpr (!std::is_void_v<Dispatch>) {
                if (iid == IDispatch::kIid) {
                    *object = static_cast<IDispatch*>(static_cast<Dispatch*>(this));
                }
            }
        }
        if (*object == nullptr) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++m_references; }
    std::uint32_t Release() override {
        const std::uint32_t left = --m_references;
        if (left == 0) {
            delete static_cast<Derived*>(this);
        }
        return left;
    }

    // A new object, asked for `iid` (the creator's reference is handed over on success).
    template <typename... Args>
    static HRESULT CreateInstance(const IID& iid, void** object, Args&&... args) {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        auto* created = new (std::nothrow) Derived(std::forward<Args>(args)...);
        if (created == nullptr) {
            return E_OUTOFMEMORY;
        }
        const HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    using Dispatch = typename detail::FirstDispatch<Interfaces...>::Type;

    template <typename Interface, typename... Rest>
    void* Find(const IID& iid) {
        if (iid == Interface::kIid) {
            return static_cast<Interface*>(this);
        }
        if constexpr (sizeof...(Rest) > 0) {
            return Find<Rest...>(iid);
        } else {
            return nullptr;
        }
    }

    std::atomic<std::uint32_t> m_references{1};
};

}  // namespace quillora::com
