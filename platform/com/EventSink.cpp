#include "platform/com/EventSink.h"

#include <utility>

#include "platform/com/ComObject.h"

namespace quillora::com {

namespace {

class CEventSink final : public CComObjectBase<CEventSink, CSelfDispatch> {
public:
    CEventSink(DISPID id, EventHandler handler) : m_id(id), m_handler(std::move(handler)) {}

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
    DISPID m_id;
    EventHandler m_handler;
};

}  // namespace

HRESULT CreateEventSink(DISPID id, EventHandler handler, IDispatch** sink) {
    return CEventSink::CreateInstance(IDispatch::kIid, reinterpret_cast<void**>(sink), id,
                                      std::move(handler));
}

}  // namespace quillora::com
