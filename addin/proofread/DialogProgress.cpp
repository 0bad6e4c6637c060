#include "addin/proofread/DialogProgress.h"

#include <algorithm>
#include <cstdint>

#include "addin/shell/Identifiers.h"
#include "platform/text/Format.h"
#include "platform/ui/Windows.h"
#include "platform/win/Resources.h"

namespace quillora::addin {

namespace {

constexpr int kProgressBar = 1014;
constexpr int kLabel = 1016;
constexpr int kCounter = 1017;
constexpr int kDetails = 1039;
constexpr int kCancelButton = ui::IDCANCEL;

std::u16string_view TextOrEmpty(const char16_t* text) {
    return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

}  // namespace

CDialogProgress::CDialogProgress() : ui::CDialog(win::ModuleResources(), kProgressDialog) {}

bool CDialogProgress::OnInitDialog() {
    CenterWindow();
    ProgressSetStep(kProgressBar, 1);
    m_cancelled = false;
    return true;
}

void CDialogProgress::OnCommand(int id, ui::CommandCode) {
    if (id == ui::IDOK || id == ui::IDCANCEL) {
        m_cancelled = true;
    }
}

int CDialogProgress::Begin(int total, const char16_t* text) {
    // The bar's range is 16-bit, as the native control's is.
    ProgressSetRange(kProgressBar, 0, std::clamp(total, 0, 0xFFFF));
    SetDlgItemText(kLabel, TextOrEmpty(text));
    SetDlgItemText(kCounter, text::Format(u"%d", total));
    SetWindowText(TextOrEmpty(text));
    RedrawWindow();
    return 1;
}

int CDialogProgress::Step(int position, const char16_t* text, const char16_t* details) {
    ProgressSetPos(kProgressBar, position);
    const int upper = ProgressGetRange(kProgressBar).second;
    if (details != nullptr) {
        SetDlgItemText(kDetails, details);
    }
    ShowTexts(text, std::min(position, upper), upper);
    return 1;
}

int CDialogProgress::Finish(int position, const char16_t* text) {
    ProgressSetPos(kProgressBar, position);
    ShowTexts(text, position, ProgressGetRange(kProgressBar).second);
    return 1;
}

void CDialogProgress::ShowTexts(const char16_t* text, int shown, int upper) {
    SetWindowText(TextOrEmpty(text));
    SetDlgItemText(kLabel, TextOrEmpty(text));
    SetDlgItemText(kCounter, text::Format(u"%d/%d", shown, upper));
    SetDlgItemText(kCancelButton, win::ModuleResources().LoadString(kStringCancel));
    RedrawWindow();
}

std::unique_ptr<CDialogProgress> OpenProgressWindow() {
    auto progress = std::make_unique<CDialogProgress>();
    progress->Create(ui::FindHostMainWindow());
    progress->ShowWindow(ui::ShowCommand::Show);
    return progress;
}

}  // namespace quillora::addin
