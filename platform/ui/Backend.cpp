#include "platform/ui/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/ui/BackendChoice.h"

namespace quillora::ui {
namespace detail {

std::unique_ptr<IBackend> CreateHeadlessBackend();
// Null when no display can be opened or the caller is not the main thread.
std::unique_ptr<IBackend> CreateWxBackend();

}  // namespace detail

namespace {

std::mutex g_mutex;
std::unique_ptr<detail::IBackend> g_backend;
UiBackend g_kind = UiBackend::Headless;

UiBackend KindFromEnvironment() {
    if (const char* forced = std::getenv("QUILLORA_UI_BACKEND")) {
        if (std::string_view(forced) == "headless") {
            return UiBackend::Headless;
        }
        if (std::string_view(forced) == "wx") {
            return UiBackend::Wx;
        }
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasDisplay =
        (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
    return hasDisplay ? UiBackend::Wx : UiBackend::Headless;
}

// Call with g_mutex held.
void Start(UiBackend kind) {
    if (kind == UiBackend::Wx) {
        g_backend = detail::CreateWxBackend();
        if (g_backend) {
            g_kind = UiBackend::Wx;
            return;
        }
        std::fputs(
            "quillora: no display, or windows first used off the main thread; keeping them in "
            "memory\n",
            stderr);
    }
    g_backend = detail::CreateHeadlessBackend();
    g_kind = UiBackend::Headless;
}

}  // namespace

bool ChooseUiBackend(UiBackend backend) {
    std::lock_guard lock(g_mutex);
    if (!g_backend) {
        Start(backend);
    }
    return g_kind == backend;
}

UiBackend ActiveUiBackend() {
    detail::Backend();
    std::lock_guard lock(g_mutex);
    return g_kind;
}

namespace detail {

IBackend& Backend() {
    std::lock_guard lock(g_mutex);
    if (!g_backend) {
        Start(KindFromEnvironment());
    }
    return *g_backend;
}

}  // namespace detail
}  // namespace quillora::ui
