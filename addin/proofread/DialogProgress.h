#pragma once

#include <memory>
#include <string>

#include "platform/ui/Dialog.h"

namespace quillora::addin {

// The add-in's small modeless progress window. Its Cancel button (and Enter, Esc, the close box)
// only raises a flag the caller polls; the caller owns and closes the window.
class CDialogProgress final : public ui::CDialog {
public:
    CDialogProgress();

    // Sets the range 0 .. total and shows `text` as label and caption (empty for null). 1.
    int Begin(int total, const char16_t* text);
    // Moves the bar, shows `text` and the counter "position/upper" with the position held to the
    // upper bound, and `details` when not null. 1.
    int Step(int position, const char16_t* text, const char16_t* details);
    // Moves the bar to `position` and shows `text` and the counter without holding it. 1.
    int Finish(int position, const char16_t* text);
    // True once the user asked to cancel.
    bool IsCancelled() const { return m_cancelled; }

private:
    bool OnInitDialog() override;
    void OnCommand(int id, ui::CommandCode code) override;
    // Shows the caption, label and counter texts and the button's text, then repaints.
    void ShowTexts(const char16_t* text, int shown, int upper);

    bool m_cancelled = false;
    // A check steps once a hit, so texts already shown are not set again.
    std::u16string m_shownText;
    std::u16string m_cancelText;
    bool m_cancelTextShown = false;
};

// A progress window over the host's main window, shown; closed when the pointer goes.
std::unique_ptr<CDialogProgress> OpenProgressWindow();

}  // namespace quillora::addin
