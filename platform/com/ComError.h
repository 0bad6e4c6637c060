#pragma once

#include <exception>
#include <string>

#include "platform/Export.h"
#include "platform/HResult.h"

namespace quillora::com {

// A failed COM call, thrown inside one module and turned back into its HRESULT before control
// returns to the caller of that module: it never crosses a module boundary.
class QPLATFORM_API ComError : public std::exception {
public:
    explicit ComError(HRESULT error, std::u16string description = {});

    // The HRESULT of the failed call.
    HRESULT Error() const noexcept { return m_error; }
    // The failure's description from the thread error information, when there was one.
    const std::u16string& Description() const noexcept { return m_description; }
    // "COM call failed: 0x8xxxxxxx".
    const char* what() const noexcept override;

private:
    HRESULT m_error;
    std::u16string m_description;
    std::string m_message;
};

// Throws a ComError for a failing HRESULT, with the thread's error description taken over;
// returns the HRESULT (success codes included) otherwise.
QPLATFORM_API HRESULT ThrowIfFailed(HRESULT result);

}  // namespace quillora::com
