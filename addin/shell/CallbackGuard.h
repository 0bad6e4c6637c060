#pragma once

#include <new>
#include <string_view>

#include "platform/com/ComError.h"
#include "platform/com/HResult.h"

namespace quillora::addin {

// Writes one line to the add-in's log about a callback that failed with `error`.
void LogCallbackFailure(std::u16string_view callback, com::HRESULT error);

// Runs the body of a callback that Office or Word calls into the add-in. A failing Word call
// (a ComError) or any other exception ends the body; its HRESULT goes back to the caller and the
// failure is logged, so that nothing unwinds into the host. Every entry point of the add-in goes
// through this one function.
template <typename Body>
com::HRESULT GuardCallback(std::u16string_view callback, Body&& body) noexcept {
    com::HRESULT result = com::S_OK;
    try {
        result = body();
    } catch (const com::ComError& error) {
        result = error.Error();
    } catch (const std::bad_alloc&) {
        result = com::E_OUTOFMEMORY;
    } catch (...) {
        result = com::E_UNEXPECTED;
    }
    if (com::Failed(result)) {
        LogCallbackFailure(callback, result);
    }
    return result;
}

}  // namespace quillora::addin
