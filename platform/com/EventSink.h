#pragma once

#include <functional>

#include "platform/Export.h"
#include "platform/com/Dispatch.h"

namespace quillora::com {

// Receives one event of a source that calls every advised sink with every event it raises
// (as Word's application does): the handler runs for the sink's own dispatch id only, and any
// other event is answered DISP_E_MEMBERNOTFOUND without running anything. One sink per event
// keeps a handler from running for events it did not advise.
using EventHandler = std::function<HRESULT(DISPPARAMS& params)>;

// A new sink for event `id`; the caller owns the one reference.
QPLATFORM_API HRESULT CreateEventSink(DISPID id, EventHandler handler, IDispatch** sink);

}  // namespace quillora::com
