#pragma once

#include <functional>
#include <string_view>

#include "platform/Export.h"
#include "platform/com/Bstr.h"
#include "platform/com/Dispatch.h"

namespace quillora::office {

using com::BSTR;
using com::HRESULT;
using com::IDispatch;
using com::IID;

// Implemented by an add-in that customises the ribbon.
class IRibbonExtensibility : public IDispatch {
public:
    static constexpr IID kIid = com::GuidLiteral("000C0396-0000-0000-C000-000000000046");

    // The customUI XML for the ribbon `ribbonId`, as a new BSTR.
    virtual HRESULT GetCustomUI(BSTR ribbonId, BSTR* xml) = 0;

protected:
    ~IRibbonExtensibility() = default;
};

// The ribbon, as the host hands it to the add-in's onLoad callback.
class IRibbonUI : public IDispatch {
public:
    static constexpr IID kIid = com::GuidLiteral("000C03A7-0000-0000-C000-000000000046");

    // Every control of the add-in asks its callbacks again when next drawn.
    virtual HRESULT Invalidate() = 0;
    // The control `controlId` asks its callbacks again when next drawn.
    virtual HRESULT InvalidateControl(BSTR controlId) = 0;

protected:
    ~IRibbonUI() = default;
};

// The control a ribbon callback is made for.
class IRibbonControl : public IDispatch {
public:
    static constexpr IID kIid = com::GuidLiteral("000C0395-0000-0000-C000-000000000046");

    // The control's id from the customUI XML, as a new BSTR.
    virtual HRESULT get_Id(BSTR* id) = 0;

protected:
    ~IRibbonControl() = default;
};

// Host side: a control with the id `id`, as the host passes it to callbacks.
QPLATFORM_API HRESULT CreateRibbonControl(std::u16string_view id, IRibbonControl** control);

// Host side: a ribbon that reports each invalidation to `onInvalidate`, with the control's id,
// or an empty id when the whole ribbon was invalidated.
QPLATFORM_API HRESULT
CreateRibbonUI(std::function<void(std::u16string_view controlId)> onInvalidate, IRibbonUI** ribbon);

}  // namespace quillora::office
