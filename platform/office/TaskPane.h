#pragma once

#include "platform/com/Dispatch.h"

namespace quillora::office {

using com::HRESULT;
using com::IDispatch;
using com::IID;

// The host's factory of custom task panes. Nothing here creates panes, so only its identity
// is declared: an add-in keeps the reference it is offered.
class ICTPFactory : public IDispatch {
public:
    static constexpr IID kIid = com::GuidLiteral("000C033D-0000-0000-C000-000000000046");

protected:
    ~ICTPFactory() = default;
};

// Implemented by an add-in that wants to create custom task panes.
class ICustomTaskPaneConsumer : public IDispatch {
public:
    static constexpr IID kIid = com::GuidLiteral("000C033E-0000-0000-C000-000000000046");

    // The host offers its task-pane factory.
    virtual HRESULT CTPFactoryAvailable(ICTPFactory* factory) = 0;

protected:
    ~ICustomTaskPaneConsumer() = default;
};

}  // namespace quillora::office
