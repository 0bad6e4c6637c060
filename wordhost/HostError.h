#pragma once

#include <stdexcept>
#include <string>

#include "platform/HResult.h"

namespace quillora::wordhost {

// What went wrong while playing Office toward an add-in, said so that a user of the host can act
// on it: the add-in, control, attribute or callback concerned, and the HRESULT when there is one.
class CHostError : public std::runtime_error {
public:
    explicit CHostError(const std::string& message, com::HRESULT error = com::E_FAIL)
        : std::runtime_error(message), m_error(error) {}

    com::HRESULT Error() const noexcept { return m_error; }

private:
    com::HRESULT m_error;
};

// "0x80004005" for an HRESULT in a message.
std::string HexResult(com::HRESULT result);

}  // namespace quillora::wordhost
