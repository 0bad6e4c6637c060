#include "platform/com/EventSink.h"

#include <atomic>
#include <new>
#include <utility>

namespace quillora::com {

namespace {

class CEventSink final : public IDispatch {
public:
    CEventSink(DISPID id, EventHandler handler) : m_id(id), m_handler(std::move(handler)) {}

    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid != IUnknown::kIid && iid != IDispatch::kIid) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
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
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(std::uint32_t, LCID, ITypeInfo** info) override {
        if (info != nullptr) {
            *info = nullptr;
        }
        return DISP_E_BADINDEX;
    }
    HRESULT GetIDsOfNames(const IID&, char16_t**, std::uint32_t count, LCID, DISPID* ids) override {
        for (std::uint32_t i = 0; ids != nullptr && i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
        }
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID id, const IID&, LCID, std::uint16_t, DISPPARAMS* params, VARIANT*,
                   EXCEPINFO*, std::uint32_t*) override {
        if (id != m_id) {
            return DISP_E_MEMBERNOTFOUND;
        }
        if (params == nullptr) {
            return E_INVALIDARG;
        }
        return m_handler ? m_handler(*params) : S_OK;
    }

private:
    ~CEventSink() = default;

    DISPID m_id;
    EventHandler m_handler;
    std::atomic<std::uint32_t> m_references{1};
};

}  // namespace

HRESULT CreateEventSink(DISPID id, EventHandler handler, IDispatch** sink) {
    if (sink == nullptr) {
        return E_POINTER;
    }
    *sink = new (std::nothrow) CEventSink(id, std::move(handler));
    return *sink == nullptr ? E_OUTOFMEMORY : S_OK;
}

}  // namespace quillora::com
