#pragma once

#include <string_view>

#include "common/Guard.h"
#include "platform/HResult.h"
#include "platform/com/ComError.h"

namespace quillora::addin {

// Writes one line to the add-in's log about a callback that failed with `error`.
void LogCallbackFailure(std::string_view callback, com::HRESULT error);

// Runs the body of a callback that Office or Word calls into the add-in. A failing Word call (a
// ComError) ends the body and its HRESULT goes back to the caller; any other exception is
// stopped by the common module-boundary guard and answered E_UNEXPECTED. Either is logged, so
// that nothing unwinds into the host. Every entry point of the add-in goes through here.
template <typename Body>
com::HRESULT GuardCallback(std::string_view callback, Body&& body) noexcept {
    return RunGuarded(callback, com::E_UNEXPECTED, [&]() -> com::HRESULT {
        try {
            return body();
        } catch (const com::ComError& error) {
            LogCallbackFailure(callback, error.Error());
            return error.Error();
        }
    });
}

}  // namespace quillora::addin
