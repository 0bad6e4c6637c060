#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Export.h"
#include "platform/com/Dispatch.h"

namespace quillora::com {

// Calls `member` of `object` by name, as late-binding callers such as Office do: GetIDsOfNames,
// then Invoke with `arguments` in declaration order (passed on last first, as Invoke expects;
// by-reference arguments receive out-values). The return value goes to `result` when not null.
QPLATFORM_API HRESULT InvokeByName(IDispatch* object, std::u16string_view member,
                                   std::uint16_t flags, std::span<const VARIANT> arguments,
                                   VARIANT* result = nullptr, EXCEPINFO* exception = nullptr);

}  // namespace quillora::com
