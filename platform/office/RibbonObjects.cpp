#include <string>
#include <utility>

#include "platform/com/ClassFactory.h"
#include "platform/com/ComObject.h"
#include "platform/office/OfficeTypeLib.h"
#include "platform/office/Ribbon.h"

namespace quillora::office {

namespace {

class CRibbonControl final : public com::CComObjectBase<CRibbonControl, IRibbonControl> {
public:
    explicit CRibbonControl(std::u16string_view id) : m_id(id) {}

    HRESULT get_Id(BSTR* id) override {
        if (id == nullptr) {
            return com::E_POINTER;
        }
        *id = m_id.Copy();
        return *id != nullptr || m_id.Length() == 0 ? com::S_OK : com::E_OUTOFMEMORY;
    }

    const com::CDispatchMap<IRibbonControl>& DispatchMap() const {
        static const com::CDispatchMap<IRibbonControl> map = [] {
            com::CDispatchMap<IRibbonControl> bound(OfficeTypeLibrary(), u"IRibbonControl");
            bound.Bind<&IRibbonControl::get_Id>(u"Id", com::MemberKind::PropertyGet);
            return bound;
        }();
        return map;
    }

private:
    com::CComBSTR m_id;
};

class CRibbonUI final : public com::CComObjectBase<CRibbonUI, IRibbonUI> {
public:
    explicit CRibbonUI(std::function<void(std::u16string_view)> onInvalidate)
        : m_onInvalidate(std::move(onInvalidate)) {}

    HRESULT Invalidate() override {
        if (m_onInvalidate) {
            m_onInvalidate(u"");
        }
        return com::S_OK;
    }
    HRESULT InvalidateControl(BSTR controlId) override {
        if (com::SysStringLen(controlId) == 0) {
            return com::E_INVALIDARG;
        }
        if (m_onInvalidate) {
            m_onInvalidate(com::BstrView(controlId));
        }
        return com::S_OK;
    }

    const com::CDispatchMap<IRibbonUI>& DispatchMap() const {
        static const com::CDispatchMap<IRibbonUI> map = [] {
            com::CDispatchMap<IRibbonUI> bound(OfficeTypeLibrary(), u"IRibbonUI");
            bound.Bind<&IRibbonUI::Invalidate>(u"Invalidate")
                .Bind<&IRibbonUI::InvalidateControl>(u"InvalidateControl");
            return bound;
        }();
        return map;
    }

private:
    std::function<void(std::u16string_view)> m_onInvalidate;
};

}  // namespace

HRESULT CreateRibbonControl(std::u16string_view id, IRibbonControl** control) {
    return CRibbonControl::CreateInstance(IRibbonControl::kIid, reinterpret_cast<void**>(control),
                                          id);
}

HRESULT CreateRibbonUI(std::function<void(std::u16string_view controlId)> onInvalidate,
                       IRibbonUI** ribbon) {
    return CRibbonUI::CreateInstance(IRibbonUI::kIid, reinterpret_cast<void**>(ribbon),
                                     std::move(onInvalidate));
}

}  // namespace quillora::office
