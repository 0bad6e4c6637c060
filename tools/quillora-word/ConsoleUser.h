#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/ui/Types.h"
#include "platform/word/WordTypes.h"

namespace quillora::wordcli {

// The user at the console: answers message boxes and Save As dialogs as the steps asked and
// tells on standard error what the add-in showed — every message box with its caption and the
// answer given, and the progress window of long runs (a bar on a terminal, else a line every
// ten percent), which a watcher thread reads while the add-in works.
class CConsoleUser {
public:
    explicit CConsoleUser(bool terminal);
    ~CConsoleUser();
    CConsoleUser(const CConsoleUser&) = delete;
    CConsoleUser& operator=(const CConsoleUser&) = delete;

    // The answer (IDOK, IDCANCEL, IDYES, IDNO) of the next message box.
    void QueueAnswer(int button);
    // The file chosen in the next Save As dialog.
    void QueueSaveAs(const std::filesystem::path& file);
    // Plays the user in a file dialog of `type` that proposes `initialName`.
    std::optional<std::u16string> ChooseFile(word::MsoFileDialogType type,
                                             const std::u16string& initialName);
    // Prints the message boxes shown since the last call.
    void ReportMessageBoxes();
    // Prints one line on standard error.
    void Say(const std::string& line);
    // Warns about answers and files that no window asked for.
    void ReportUnused();
    // Prints the state of the add-in's progress window when it moved on (the watcher calls it
    // every tenth of a second).
    void ReportProgress();

private:
    void Watch();
    void PrintLocked(const std::string& line);

    const bool m_terminal;
    std::mutex m_mutex;  // standard error and the fields below
    std::size_t m_boxesReported = 0;
    std::deque<std::filesystem::path> m_saveAs;
    ui::HWND m_progressWindow = nullptr;
    int m_progressShown = -1;  // percent drawn (terminal) or last tenth printed
    bool m_barOpen = false;
    std::mutex m_stopMutex;
    std::condition_variable m_stopSignal;
    bool m_stop = false;  // under m_stopMutex
    std::thread m_watcher;
};

}  // namespace quillora::wordcli
