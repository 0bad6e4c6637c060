/*
 * Drives the progress dialog's bar and texts. Begin sets the range that Step and Finish read back
 * as the counter's upper bound. ShowTexts, which both of them use, sets the caption and label only
 * when the text changes, and sets the Cancel button's text only once.
 */
#include "addin/proofread/DialogProgress.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "addin/shell/Identifiers.h"
#include "platform/text/Format.h"
#include "platform/ui/Windows.h"
#include "platform/win/Resources.h"

namespace quillora::addin {

namespace {

// IDs of the kProgressDialog template's controls; the Cancel button uses IDCANCEL so that its text
// can be set by ID.
constexpr int kProgressBar = 1014;
constexpr int kLabel = 1016;
constexpr int kCounter = 1017;
constexpr int kDetails = 1039;
constexpr int kCancelButton = ui::IDCANCEL;

std::u16string_view TextOrEmpty(const char16_t* text) {
    return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

// "position/upper", as "%d/%d" writes it.
std::u16string Counter(int position, int upper) {
    // Only ASCII characters are written, so copying each char into a char16_t gives the same text:
    // 3 and 100 make u"3/100".
    const std::string counter = std::to_string(position) + '/' + std::to_string(upper);
    return std::u16string(counter.begin(), counter.end());
}

}  // namespace

CDialogProgress::CDialogProgress() : ui::CDialog(win::ModuleResources(), kProgressDialog) {}

bool CDialogProgress::OnInitDialog() {
    CenterWindow();
    ProgressSetStep(kProgressBar, 1);
    m_cancelled = false;
    // The button text is loaded once here and set on the first call to ShowTexts.
    m_cancelText = win::ModuleResources().LoadString(kStringCancel);
    m_cancelTextShown = false;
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
    m_shownText = TextOrEmpty(text);
    SetDlgItemText(kLabel, m_shownText);
    // Before the first step, the counter shows only the total.
    SetDlgItemText(kCounter, text::Format(u"%d", total));
    SetWindowText(m_shownText);
    RedrawWindow();
    return 1;
}

int CDialogProgress::Step(int position, const char16_t* text, const char16_t* details) {
    ProgressSetPos(kProgressBar, position);
    const int upper = ProgressGetRange(kProgressBar).second;
    if (details != nullptr) {
        SetDlgItemText(kDetails, details);
    }
    // Example: position 150 with an upper bound of 100 shows "100/100".
    ShowTexts(text, std::min(position, upper), upper);
    return 1;
}

int CDialogProgress::Finish(int position, const char16_t* text) {
    ProgressSetPos(kProgressBar, position);
    ShowTexts(text, position, ProgressGetRange(kProgressBar).second);
    return 1;
}

void CDialogProgress::ShowTexts(const char16_t* text, int shown, int upper) {
    if (TextOrEmpty(text) != m_shownText) {
        m_shownText = TextOrEmpty(text);
        SetWindowText(m_shownText);
        SetDlgItemText(kLabel, m_shownText);
    }
    SetDlgItemText(kCounter, Counter(shown, upper));
    if (!m_cancelTextShown) {
        SetDlgItemText(kCancelButton, m_cancelText);
        m_cancelTextShown = true;
    }
    RedrawWindow();
}

std::unique_ptr<CDialogProgress> OpenProgressWindow() {
    auto progress = std::make_unique<CDialogProgress>();
    progress->Create(ui::FindHostMainWindow());
    progress->ShowWindow(ui::ShowCommand::Show);
    return progress;
}

}  // namespace quillora::addin
