#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/com/Dispatch.h"
#include "wordhost/CustomUi.h"

namespace quillora::wordhost {

// The dispatch id `addIn` gives callback `name`, as Office asks through GetIDsOfNames. Throws
// CHostError naming `where` (the control and attribute that use the name) when it is unknown.
com::DISPID ResolveCallbackName(com::IDispatch* addIn, std::u16string_view name,
                                std::u16string_view where);

// Every callback name `customUi` uses (the root's and every control's), resolved on `addIn`.
std::map<std::u16string, com::DISPID> ResolveCallbacks(com::IDispatch* addIn,
                                                       const CCustomUi& customUi);

}  // namespace quillora::wordhost
