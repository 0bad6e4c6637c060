#include "addin/shell/CallbackGuard.h"

#include <cstdint>
#include <string>

#include "common/Log.h"

namespace quillora::addin {

void LogCallbackFailure(std::u16string_view callback, com::HRESULT error) {
    LogWrite(u"%s failed: 0x%08X\n", std::u16string(callback), static_cast<std::uint32_t>(error));
}

}  // namespace quillora::addin
