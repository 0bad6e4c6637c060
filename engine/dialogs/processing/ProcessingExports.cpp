/*
 * Exposes the progress window to C callers in two ways. One call creates the window and runs its
 * message loop until the window quits it. The other calls let the caller create a window on the
 * heap, update it and delete it. Each export runs inside RunGuarded with a fallback result, and
 * each call that takes a window pointer ignores null.
 */
#include "common/Guard.h"
#include "engine/dialogs/processing/ProcessingDlg.h"
#include "engine/dialogs/processing/UiModule.h"
#include "quillora/DialogExports.h"

using quillora::engine::EngineUiModule;

namespace {

using quillora::ui::HWND;

// Null text becomes an empty view, so callers may pass a null title or text.
std::u16string_view TextOrEmpty(const char16_t* text) {
    return text != nullptr ? std::u16string_view(text) : std::u16string_view();
}

// The exports' flag: non-zero while the job runs.
CProcessingDlg::JobState JobStateOf(int running) {
    return running != 0 ? CProcessingDlg::JobState::Running : CProcessingDlg::JobState::Done;
}

// Creates the window without owner and shows it; false when it could not be created.
bool CreateAndShow(CProcessingDlg& dialog, HWND* window) {
    const bool created = dialog.Create(nullptr);
    if (created) {
        dialog.ShowWindow(quillora::ui::ShowCommand::Show);
    }
    // The handle is written whether or not creation succeeded.
    if (window != nullptr) {
        *window = dialog.GetHwnd();
    }
    return created;
}

}  // namespace

extern "C" {

// Blocks the calling thread in the loop until the window's button or a close call posts a quit
// message, and returns 0 in every case.
int Trans_ShowProcessingWindow(HWND* window) {
    return quillora::RunGuarded(__func__, 0, [&]() -> int {
        CProcessingDlg dialog;
        if (!CreateAndShow(dialog, window)) {
            // Without a window nothing could ever end the loop.
            return 0;
        }
        quillora::ui::CMessageLoop loop;
        quillora::ui::CAppModule& module = EngineUiModule();
        // A thread that already runs a registered loop keeps it; only our own entry is removed.
        const bool registered = module.AddMessageLoop(&loop);
        loop.Run();
        if (registered) {
            module.RemoveMessageLoop();
        }
        return 0;
    });
}

CProcessingDlg* Trans_NewProcessingWindow(HWND* window) {
    return quillora::RunGuarded(__func__, nullptr, [&]() -> CProcessingDlg* {
        auto* dialog = new CProcessingDlg;
        // The creation result is ignored and the object is returned anyway; only
        // Trans_DeleteProcessingWindow frees it.
        CreateAndShow(*dialog, window);
        return dialog;
    });
}

int Trans_InitProcessingWindow(CProcessingDlg* dialog, int total, const char16_t* title) {
    return quillora::RunGuarded(__func__, 0, [&]() -> int {
        if (dialog != nullptr) {
            dialog->Begin(total, TextOrEmpty(title));
        }
        return 0;
    });
}

int Trans_UpdateProcessingWindow(CProcessingDlg* dialog, int position, const char16_t* text,
                                 int running) {
    return quillora::RunGuarded(__func__, 0, [&]() -> int {
        if (dialog != nullptr) {
            dialog->Step(position, TextOrEmpty(text), JobStateOf(running));
        }
        return 0;
    });
}

int Trans_UpdateProcessingWindowMsg(CProcessingDlg* dialog, int position, const char16_t* title,
                                    const char16_t* message, int running) {
    return quillora::RunGuarded(__func__, 0, [&]() -> int {
        if (dialog != nullptr) {
            dialog->StepWithMessage(position, TextOrEmpty(title), message, JobStateOf(running));
        }
        return 0;
    });
}

void Trans_DeleteProcessingWindow(CProcessingDlg* dialog) {
    quillora::RunGuarded(__func__, [&] {
        if (dialog != nullptr) {
            // The window is destroyed before the object is deleted. Unlike the close call, this
            // one posts no quit message.
            dialog->DestroyWindow();
            delete dialog;
        }
    });
}

void Trans_CloseProcessingWindow(CProcessingDlg* dialog) {
    quillora::RunGuarded(__func__, [&] {
        if (dialog != nullptr) {
            // Destroys the window and ends this thread's message loop, but leaves the object
            // allocated.
            dialog->DestroyWindow();
            quillora::ui::PostQuitMessage(0);
        }
    });
}

}  // extern "C"
