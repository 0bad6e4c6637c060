#pragma once

#include <atomic>
#include <cstdint>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"

namespace quillora::com {

// Makes objects of one class.
class IClassFactory : public IUnknown {
public:
    static constexpr IID kIid = GuidLiteral("00000001-0000-0000-C000-000000000046");

    // A new object, asked for `iid`; CLASS_E_NOAGGREGATION when `outer` is set.
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    // Keeps the server loaded while `lock` is nonzero, counting calls.
    virtual HRESULT LockServer(int lock) = 0;

protected:
    ~IClassFactory() = default;
};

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

template <typename Interface, typename... Rest>
struct FirstDispatch {
    using Type = std::conditional_t<std::is_base_of_v<IDispatch, Interface>, Interface,
                                    typename FirstDispatch<Rest...>::Type>;
};
template <typename Interface>
struct FirstDispatch<Interface> {
    using Type = std::conditional_t<std::is_base_of_v<IDispatch, Interface>, Interface, void>;
};

}  // namespace detail

// Reference counting and interface lookup for a COM class implementing `Interfaces`, in the
// order of its interface map: IUnknown is the first of them, IDispatch the first that derives
// from IDispatch. Objects start with one reference, owned by their creator, and keep their
// module loaded while they live.
template <typename Derived, typename... Interfaces>
class CComObjectBase : public Interfaces... {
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

// The class object of `T` (a CComObjectBase): creates objects without aggregation. It lives as
// long as the module and, like ATL's cached factories, does not keep the module loaded itself.
template <typename T>
class CClassFactory final : public IClassFactory {
public:
    // The one factory of `T`, asked for `iid`.
    static HRESULT GetClassObject(const IID& iid, void** object) {
        static CClassFactory factory;
        return factory.QueryInterface(iid, object);
    }

    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid != IUnknown::kIid && iid != IClassFactory::kIid) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }

    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        return T::CreateInstance(iid, object);
    }
    HRESULT LockServer(int lock) override {
        if (lock != 0) {
            ThisModuleLock().Lock();
        } else {
            ThisModuleLock().Unlock();
        }
        return S_OK;
    }

private:
    CClassFactory() = default;
};

}  // namespace quillora::com
