#include "tools/quillora-word/ConsoleUser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/text/Convert.h"
#include "platform/ui/headless/HeadlessUser.h"

namespace quillora::wordcli {

namespace {

// The add-in's progress window and its bar.
constexpr int kProgressTemplate = 196;
constexpr int kProgressBar = 1014;
constexpr int kBarWidth = 30;
constexpr auto kWatchInterval = std::chrono::milliseconds(100);

std::string AnswerName(int button) {
    switch (button) {
        case ui::IDOK:
            return "ok";
        case ui::IDCANCEL:
            return "cancel";
        case ui::IDYES:
            return "yes";
        case ui::IDNO:
            return "no";
        default:
            return "button " + std::to_string(button);
    }
}

std::string Describe(const ui::headless::ShownMessageBox& box) {
    std::string line = "message box";
    if (!box.caption.empty()) {
        line += " \"" + text::Utf16ToUtf8(box.caption) + "\"";
    }
    line += ": " + text::Utf16ToUtf8(box.text) + " [";
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        line += (i == 0 ? "" : ", ") + text::Utf16ToUtf8(box.buttons[i]);
    }
    return line + "] answered " + AnswerName(box.answer);
}

}  // namespace

CConsoleUser::CConsoleUser(bool terminal) : m_terminal(terminal), m_watcher([this] { Watch(); }) {}

CConsoleUser::~CConsoleUser() {
    {
        std::lock_guard lock(m_stopMutex);
        m_stop = true;
    }
    m_stopSignal.notify_one();
    m_watcher.join();
}

void CConsoleUser::QueueAnswer(int button) {
    ui::headless::QueueMessageBoxAnswer(button);
}

void CConsoleUser::QueueSaveAs(const std::filesystem::path& file) {
    std::lock_guard lock(m_mutex);
    m_saveAs.push_back(file);
}

std::optional<std::u16string> CConsoleUser::ChooseFile(word::MsoFileDialogType type,
                                                       const std::u16string& initialName) {
    std::lock_guard lock(m_mutex);
    const std::string proposed = "file dialog proposing \"" + text::Utf16ToUtf8(initialName) + "\"";
    if (type != word::msoFileDialogSaveAs || m_saveAs.empty()) {
        PrintLocked(proposed + ": cancelled (no saveas= step waiting)");
        return std::nullopt;
    }
    const std::filesystem::path chosen = m_saveAs.front();
    m_saveAs.pop_front();
    PrintLocked(proposed + ": chose " + chosen.string());
    return text::Utf8ToUtf16(chosen.string());
}

void CConsoleUser::ReportMessageBoxes() {
    const auto boxes = ui::headless::MessageBoxes();
    std::lock_guard lock(m_mutex);
    for (; m_boxesReported < boxes.size(); ++m_boxesReported) {
        PrintLocked(Describe(boxes[m_boxesReported]));
    }
}

void CConsoleUser::Say(const std::string& line) {
    std::lock_guard lock(m_mutex);
    PrintLocked(line);
}

void CConsoleUser::ReportUnused() {
    ReportMessageBoxes();
    const std::size_t answers = ui::headless::PendingScripts();
    std::lock_guard lock(m_mutex);
    if (answers != 0) {
        PrintLocked("warning: " + std::to_string(answers) +
                    " answer(s) left for message boxes "
                    "that never came");
    }
    if (!m_saveAs.empty()) {
        PrintLocked("warning: " + std::to_string(m_saveAs.size()) +
                    " saveas= file(s) left for Save As dialogs that never came");
    }
}

void CConsoleUser::PrintLocked(const std::string& line) {
    if (m_barOpen) {
        std::fputc('\n', stderr);
        m_barOpen = false;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// The add-in works on the main thread and only pumps its messages between items, so the
// watcher reads the windows from beside it; the window registry is safe to read from any thread.
void CConsoleUser::Watch() {
    for (;;) {
        {
            std::unique_lock lock(m_stopMutex);
            if (m_stopSignal.wait_for(lock, kWatchInterval, [this] { return m_stop; })) {
                return;
            }
        }
        ReportMessageBoxes();
        ReportProgress();
    }
}

void CConsoleUser::ReportProgress() {
    const auto window = ui::headless::FindWindow(kProgressTemplate);
    std::lock_guard lock(m_mutex);
    if (!window || !window->IsVisible()) {
        if (m_barOpen) {
            std::fputc('\n', stderr);
            m_barOpen = false;
        }
        m_progressWindow = nullptr;
        return;
    }
    if (window->Handle() != m_progressWindow) {
        m_progressWindow = window->Handle();
        m_progressShown = -1;
    }
    const auto [lower, upper] = window->Range(kProgressBar);
    if (upper <= lower) {
        return;
    }
    const int position = window->Position(kProgressBar);
    const int percent = std::clamp((position - lower) * 100 / (upper - lower), 0, 100);
    const std::string caption = text::Utf16ToUtf8(window->Caption());
    if (m_terminal) {
        if (percent == m_progressShown) {
            return;
        }
        m_progressShown = percent;
        const int filled = percent * kBarWidth / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%% %d/%d %s", std::string(filled, '#').c_str(),
                     std::string(kBarWidth - filled, ' ').c_str(), percent, position - lower,
                     upper - lower, caption.c_str());
        m_barOpen = true;
    } else if (percent / 10 > m_progressShown) {
        m_progressShown = percent / 10;
        std::fprintf(stderr, "progress: %d%% (%d/%d) %s\n", percent, position - lower,
                     upper - lower, caption.c_str());
    }
    std::fflush(stderr);
}

}  // namespace quillora::wordcli
