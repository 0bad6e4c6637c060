#pragma once

#include <cstdint>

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
