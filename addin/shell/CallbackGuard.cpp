/*
 * Writes the log line for a failed add-in callback, converting the UTF-8 callback name for the
 * UTF-16 log.
 */
#include "addin/shell/CallbackGuard.h"

#include <cstdint>
#include <string>

#include "common/Log.h"
#include "platform/text/Convert.h"

namespace quillora::addin {

void LogCallbackFailure(std::string_view callback, com::HRESULT error) {
    // The cast prints failure codes, which are negative as signed values, as eight unsigned hex
    // digits.
    LogWrite(u"%s failed: 0x%08X\n", text::Utf8ToUtf16(callback),
             static_cast<std::uint32_t>(error));
}

}  // namespace quillora::addin
