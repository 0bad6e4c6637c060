#pragma once

#include <cstdint>
#include <new>

#include "common/Guard.h"
#include "platform/com/ComObject.h"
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
        return RunGuarded("IClassFactory::CreateInstance", E_UNEXPECTED, [&]() -> HRESULT {
            if (object == nullptr) {
                return E_POINTER;
            }
            *object = nullptr;
            if (outer != nullptr) {
                return CLASS_E_NOAGGREGATION;
            }
            return T::CreateInstance(iid, object);
        });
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
