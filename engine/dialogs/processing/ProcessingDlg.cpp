#include "engine/dialogs/processing/ProcessingDlg.h"

#include <algorithm>

#include "engine/dialogs/account/DialogImages.h"
#include "generated/EngineResourceIds.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageLoop.h"
#include "platform/win/Resources.h"

namespace quillora::engine {

namespace {

using quillora::ui::CommandCode;

using namespace quillora::engine_ids::processing;
constexpr int kButton = quillora::ui::IDCANCEL;
constexpr int kStringOk = 126;
constexpr int kStringCancel = 127;

}  // namespace

CProcessingDlg::CProcessingDlg() : CDialog(quillora::win::ModuleResources(), kTemplate) {}

bool CProcessingDlg::OnInitDialog() {
    CenterWindow();
    SetEngineIcon(*this, kIconProduct);
    // A bar that shows a sliver at once tells the user that the job has started.
    ProgressSetPos(kBar, 1);
    return true;
}

void CProcessingDlg::Begin(int total, std::u16string_view title) {
    ProgressSetRange(kBar, 0, total);
    SetDlgItemText(kText, title);
    SetWindowText(title);
    SetDlgItemText(kCounter, quillora::text::Format(u"%d", total));
}

void CProcessingDlg::Step(int position, std::u16string_view text, JobState job) {
    // The counter shows what the job reports, even past the end of the bar.
    ShowProgress(position, position, text, job);
}

void CProcessingDlg::StepWithMessage(int position, std::u16string_view title,
                                     const char16_t* detail, JobState job) {
    ShowProgress(position, std::min(position, ProgressGetRange(kBar).second), title, job);
    if (detail != nullptr) {
        SetDlgItemText(kDetail, detail);
    }
}

void CProcessingDlg::ShowProgress(int position, int shownPosition, std::u16string_view title,
                                  JobState job) {
    ProgressSetPos(kBar, position);
    const int upper = ProgressGetRange(kBar).second;
    SetDlgItemText(kCounter, quillora::text::Format(u"%d/%d", shownPosition, upper));
    SetDlgItemText(kText, title);
    SetWindowText(title);
    SetDlgItemText(kButton, quillora::win::ModuleResources().LoadString(
                                job == JobState::Running ? kStringCancel : kStringOk));
    RedrawWindow();
}

void CProcessingDlg::OnCommand(int id, CommandCode) {
    // The button, Enter and Esc all close the window; the job learns of it from the end of the
    // message loop that ran the window, or from its handle no longer being a window.
    if (id == kButton || id == quillora::ui::IDOK) {
        DestroyWindow();
        quillora::ui::PostQuitMessage(0);
    }
}

}  // namespace quillora::engine
