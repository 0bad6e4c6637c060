#pragma once

#include "platform/ui/Types.h"
#include "quillora/Export.h"

namespace quillora::engine {
class CProcessingDlg;
}  // namespace quillora::engine

// The engine's progress window; hosts hold it only through the processing-window exports.
using CProcessingDlg = quillora::engine::CProcessingDlg;

// The flat interface of the engine's windows: the processing window, the account and about
// dialogs, the help page and the message boxes.
extern "C" {

// Creates and shows the processing window on the calling thread, stores its handle in *window,
// and runs that thread's message loop until the thread's quit message. Always 0.
QUILLORA_API int Trans_ShowProcessingWindow(quillora::ui::HWND* window);
// Creates and shows a processing window owned by the calling thread, which must run a message
// loop for it; stores its handle in *window. The host frees it with Trans_DeleteProcessingWindow.
QUILLORA_API CProcessingDlg* Trans_NewProcessingWindow(quillora::ui::HWND* window);
// Sets the range 0 ... total and shows the title. Always 0; a null window is ignored.
QUILLORA_API int Trans_InitProcessingWindow(CProcessingDlg* dialog, int total,
                                            const char16_t* title);
// Moves the bar, shows "position/total" and the text; running 0 turns Cancel into OK. Always 0.
QUILLORA_API int Trans_UpdateProcessingWindow(CProcessingDlg* dialog, int position,
                                              const char16_t* text, int running);
// As Trans_UpdateProcessingWindow with a title, a counter that stops at the total, and a detail
// line (may be null). Always 0.
QUILLORA_API int Trans_UpdateProcessingWindowMsg(CProcessingDlg* dialog, int position,
                                                 const char16_t* title, const char16_t* message,
                                                 int running);
// Destroys the window if it still exists and frees the object; a null window is ignored.
QUILLORA_API void Trans_DeleteProcessingWindow(CProcessingDlg* dialog);
// Destroys the window and posts the quit message to the calling thread; a null window is ignored.
QUILLORA_API void Trans_CloseProcessingWindow(CProcessingDlg* dialog);

// Shows the about dialog modally over the calling thread's active window.
QUILLORA_API void Trans_ShowAboutDlg(void);
// Shows the login dialog modally over the calling thread's active window.
QUILLORA_API void Trans_ShowLoginDlg(void);
// Shows the signed-in user's dialog modally over the calling thread's active window.
QUILLORA_API void Trans_ShowUserInforDlg(void);
// Opens the help page in the user's browser.
QUILLORA_API void Trans_ShowHelp(void);

// Shows the text of a service result code in the configured interface language; the button id.
QUILLORA_API int Trans_MessageBox(quillora::ui::HWND owner, unsigned style, int code);
// Shows a message box with a text and a caption from the engine's string table over the host's
// main window; the button id.
QUILLORA_API int PopMessage(unsigned textId, unsigned captionId, unsigned style);

}  // extern "C"
