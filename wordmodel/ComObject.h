#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "platform/com/Dispatch.h"
#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"

namespace quillora::wordmodel {

// Reference counting and QueryInterface for a model object implementing Interfaces.
template <typename First, typename... Rest>
class CComObject : public First, public Rest... {
public:
    com::HRESULT QueryInterface(const com::IID& iid, void** object) override {
        if (object == nullptr) {
            return com::E_POINTER;
        }
        *object = nullptr;
        if (iid == com::IUnknown::kIid || iid == First::kIid) {
            *object = static_cast<First*>(this);
        } else if (std::is_base_of_v<com::IDispatch, First> && iid == com::IDispatch::kIid) {
            *object = static_cast<First*>(this);
        } else {
            static_cast<void>(
                ((iid == Rest::kIid ? (*object = static_cast<Rest*>(this), true) : false) || ...));
        }
        if (*object == nullptr) {
            return com::E_NOINTERFACE;
        }
        AddRef();
        return com::S_OK;
    }
    std::uint32_t AddRef() override { return ++m_references; }
    std::uint32_t Release() override {
        const std::uint32_t references = --m_references;
        if (references == 0) {
            delete this;
        }
        return references;
    }

protected:
    CComObject() = default;
    virtual ~CComObject() = default;

private:
    std::uint32_t m_references = 0;
};

// A model object with a dual interface: it travels in VARIANTs as an IDispatch, while callers
// use its members through the interface itself, so it names none for late binding.
template <typename I>
class CDualObject : public CComObject<I> {
public:
    com::HRESULT GetTypeInfoCount(std::uint32_t* count) override {
        if (count == nullptr) {
            return com::E_POINTER;
        }
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(std::uint32_t, com::LCID, com::ITypeInfo**) override {
        return com::DISP_E_BADINDEX;
    }
    com::HRESULT GetIDsOfNames(const com::IID&, char16_t**, std::uint32_t count, com::LCID,
                               com::DISPID* ids) override {
        if (ids != nullptr) {
            std::fill_n(ids, count, com::DISPID_UNKNOWN);
        }
        return com::DISP_E_UNKNOWNNAME;
    }
    com::HRESULT Invoke(com::DISPID, const com::IID&, com::LCID, std::uint16_t, com::DISPPARAMS*,
                        com::VARIANT*, com::EXCEPINFO*, std::uint32_t*) override {
        return com::DISP_E_MEMBERNOTFOUND;
    }
};

// A new model object, held by its first counted reference.
template <typename T, typename... Args>
com::ComPtr<T> MakeObject(Args&&... args) {
    return com::ComPtr<T>(new T(std::forward<Args>(args)...));
}

// Hands a reference to the caller through a COM out-parameter.
template <typename I, typename T>
com::HRESULT HandOut(com::ComPtr<T> object, I** out) {
    if (out == nullptr) {
        return com::E_POINTER;
    }
    *out = object.Detach();
    return com::S_OK;
}

// Stores a value into a COM out-parameter.
template <typename T, typename V>
com::HRESULT Output(T* out, V&& value) {
    if (out == nullptr) {
        return com::E_POINTER;
    }
    *out = std::forward<V>(value);
    return com::S_OK;
}

}  // namespace quillora::wordmodel
