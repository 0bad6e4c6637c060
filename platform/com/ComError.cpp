#include "platform/com/ComError.h"

#include <cstdio>
#include <utility>

#include "platform/com/ErrorInfo.h"

namespace quillora::com {

ComError::ComError(HRESULT error, std::u16string description)
    : m_error(error), m_description(std::move(description)) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "COM call failed: 0x%08X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(error)));
    m_message = buffer;
}

const char* ComError::what() const noexcept {
    return m_message.c_str();
}

HRESULT ThrowIfFailed(HRESULT result) {
    if (Succeeded(result)) {
        return result;
    }
    std::u16string description;
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.Put()) == S_OK && info) {
        CComBSTR text;
        if (Succeeded(info->GetDescription(text.Put()))) {
            description = text.ToString();
        }
    }
    throw ComError(result, std::move(description));
}

}  // namespace quillora::com
