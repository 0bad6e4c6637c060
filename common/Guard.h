#pragma once

#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>

// The fence at every module boundary (engine exports, COM entry points, ribbon callbacks): no
// exception may cross into a caller built by another compiler, or into C or COM code at all.
namespace quillora {

// Logs that an exception reached the boundary `where`; `exception` is null for one that is not a
// std::exception. Never throws.
void LogEscapedException(std::string_view where, const std::exception* exception) noexcept;

// Runs body and returns its result; when an exception escapes it, logs it and returns failure
// (the boundary's failure value or HRESULT) instead.
template <typename Body, typename Result = std::invoke_result_t<Body&>>
Result RunGuarded(std::string_view where, std::type_identity_t<Result> failure,
                  Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& exception) {
        LogEscapedException(where, &exception);
    } catch (...) {
        LogEscapedException(where, nullptr);
    }
    return failure;
}

// The same for a boundary that returns nothing.
template <typename Body>
void RunGuarded(std::string_view where, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& exception) {
        LogEscapedException(where, &exception);
    } catch (...) {
        LogEscapedException(where, nullptr);
    }
}

}  // namespace quillora
