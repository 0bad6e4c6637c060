#include "platform/ui/wx/Gui.h"

#include <wx/app.h>

#include <future>

namespace quillora::ui::wxgui {
namespace {
std::thread::id g_guiThread;
}  // namespace

std::thread::id GuiThread() {
    return g_guiThread;
}

void SetGuiThread() {
    g_guiThread = std::this_thread::get_id();
}

void OnGui(const std::function<void()>& action) {
    if (std::this_thread::get_id() == g_guiThread) {
        action();
        return;
    }
    std::promise<void> done;
    wxTheApp->CallAfter([&] {
        action();
        done.set_value();
    });
    done.get_future().wait();
}

}  // namespace quillora::ui::wxgui
