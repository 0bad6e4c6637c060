#pragma once

#include "platform/com/ComObject.h"

namespace quillora::addin {

// The term panel's interface; it has no members of its own.
class ICTermPanleControl : public com::IDispatch {
public:
    static constexpr com::IID kIid = com::GuidLiteral("97F38209-64DA-47B7-8940-746CD15E58EF");

protected:
    ~ICTermPanleControl() = default;
};

// The term panel control. It is registered so that a task pane could host it, but the add-in
// never shows it.
class CCTermPanleControl final
    : public com::CComObjectBase<CCTermPanleControl, ICTermPanleControl> {
public:
    const com::CDispatchMap<ICTermPanleControl>& DispatchMap() const;
};

}  // namespace quillora::addin
