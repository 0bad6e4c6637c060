#pragma once

#include <string_view>

#include "platform/ui/Dialog.h"

namespace quillora::engine {

// The engine's modeless progress window: a title, a counter, a bar and one button that closes
// it. It belongs to the thread that creates it, which must run a message loop; the job that it
// reports on may update it from any thread.
class CProcessingDlg : public quillora::ui::CDialog {
public:
    // Whether the job still runs: its button cancels it, or closes the window once it is done.
    enum class JobState { Running, Done };

    CProcessingDlg();

    // Sets the range 0 ... total, shows the title as caption and text, and the total as counter.
    void Begin(int total, std::u16string_view title);
    // Moves the bar and shows "position/upper limit" and the text; a job done offers OK.
    void Step(int position, std::u16string_view text, JobState job);
    // As Step with a title; the counter stops at the upper limit and a detail line is shown when
    // given (the window has one in some languages only).
    void StepWithMessage(int position, std::u16string_view title, const char16_t* detail,
                         JobState job);

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, quillora::ui::CommandCode code) override;

private:
    void ShowProgress(int position, int shownPosition, std::u16string_view title, JobState job);
};

}  // namespace quillora::engine
