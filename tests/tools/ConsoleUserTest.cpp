// What the console tells of the add-in's progress window, a bar on a terminal or a line every
// ten percent otherwise.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "addin/proofread/DialogProgress.h"
#include "platform/ui/Windows.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/win/Locale.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tools/quillora-word/ConsoleUser.h"

namespace quillora::wordcli {
namespace {

// Standard error sent to a file while it lives.
class CCapturedErrors {
public:
    // The constructor dups the real stderr descriptor so that Restore can put it back. It flushes
    // first so that earlier buffered output reaches the real stderr, then freopens stderr onto the
    // file in the temp folder.
    CCapturedErrors() : m_saved(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        std::freopen(m_file.c_str(), "w", stderr);
    }
    ~CCapturedErrors() { Restore(); }
    CCapturedErrors(const CCapturedErrors&) = delete;
    CCapturedErrors& operator=(const CCapturedErrors&) = delete;

    // Restores stderr before reading, so that buffered output is flushed into the file. A second
    // call only rereads the file.
    std::string Text() {
        Restore();
        return testsupport::ReadFileBytes(m_file);
    }

private:
    void Restore() {
        // An m_saved of -1 marks stderr as already restored. This lets both Text and the
        // destructor call Restore.
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
    }

    // m_folder is declared before m_file so that the folder exists when m_file's initializer takes
    // its path. Both are ready before the constructor body's freopen.
    testsupport::CTempFolder m_folder;
    std::string m_file = (m_folder.Path() / "stderr").string();
    int m_saved;
};

// One run of the add-in's progress window over 200 items, reported after every step.
std::string ReportRun(bool terminal, std::initializer_list<int> positions) {
    // Capturing starts before the console user exists and is read after its scope ends, so
    // everything the user writes up to its destruction is included.
    CCapturedErrors errors;
    {
        CConsoleUser user(terminal);
        addin::CDialogProgress dialog;
        EXPECT_TRUE(dialog.Create(ui::FindHostMainWindow()));
        dialog.ShowWindow(ui::ShowCommand::Show);
        dialog.Begin(200, u"Translating");
        for (const int position : positions) {
            dialog.Step(position, u"Translating", nullptr);
            user.ReportProgress();
        }
        // The report made after the window is destroyed is the one that ends a terminal bar with a
        // newline.
        dialog.DestroyWindow();
        user.ReportProgress();
    }
    return errors.Text();
}

class ConsoleUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test selects the headless backend and English as the UI language before a run
        // creates the window.
        ASSERT_TRUE(ui::headless::UseHeadlessBackend());
        win::SetThreadUILanguage(win::kLangEnglishUS);
    }
};

TEST_F(ConsoleUserTest, PrintsALineForEveryTenthReachedWhenNotOnATerminal) {
    // 15 of 200 is 7.5%, which reaches no new tenth, so it prints nothing. 20 reaches 10%. 190
    // prints 95% as one line, although it passes several tenths at once.
    EXPECT_EQ(ReportRun(false, {0, 15, 20, 100, 190, 200}),
              "progress: 0% (0/200) Translating\n"
              "progress: 10% (20/200) Translating\n"
              "progress: 50% (100/200) Translating\n"
              "progress: 95% (190/200) Translating\n"
              "progress: 100% (200/200) Translating\n");
}

TEST_F(ConsoleUserTest, RedrawsOneBarOnATerminalAndEndsItWhenTheWindowCloses) {
    // The bar is 30 cells wide, so 100/200 fills 15. 101/200 gives the same 15 cells and 50%, so
    // it is not redrawn. Each redraw starts with a carriage return.
    const std::string bar = ReportRun(true, {100, 101, 200});
    EXPECT_EQ(bar, "\r[" + std::string(15, '#') + std::string(15, ' ') +
                       "]  50% 100/200 Translating"
                       "\r[" +
                       std::string(30, '#') + "] 100% 200/200 Translating\n");
}

}  // namespace
}  // namespace quillora::wordcli
