#pragma once

#include <cstdint>

#include "platform/com/Dispatch.h"

namespace quillora::com {

// A dispatch object whose reference count a test can watch; it answers no members.
class CCountedObject final : public IDispatch {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (iid == IUnknown::kIid || iid == IDispatch::kIid) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++m_references; }
    std::uint32_t Release() override {
        const std::uint32_t left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    HRESULT GetTypeInfoCount(std::uint32_t* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(std::uint32_t, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    HRESULT GetIDsOfNames(const IID&, char16_t**, std::uint32_t, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID, const IID&, LCID, std::uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                   std::uint32_t*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

    std::uint32_t References() const { return m_references; }

private:
    std::uint32_t m_references = 1;
};

}  // namespace quillora::com
