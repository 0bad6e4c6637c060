#include "common/Guard.h"

#include "common/Log.h"
#include "platform/text/Convert.h"

namespace quillora {

void LogEscapedException(std::string_view where, const std::exception* exception) noexcept {
    try {
        // A module whose log was never opened would drop the record.
        LogOpen();
        const std::u16string boundary = text::Utf8ToUtf16(where);
        if (exception != nullptr) {
            LogWrite(u"exception at %s: %s\n", boundary, text::Utf8ToUtf16(exception->what()));
        } else {
            LogWrite(u"exception at %s: not a standard exception\n", boundary);
        }
    } catch (...) {
        // Out of memory while logging: the boundary still returns its failure value.
    }
}

}  // namespace quillora
