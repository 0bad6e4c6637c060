/*
 * Reads an account's password and signs that account in through the add-in's own login dialog.
 * Before pressing the ribbon's login button, SignIn queues headless dialog scripts. One script
 * logs out through the user-info dialog when someone is already signed in. The other fills and
 * confirms the login dialog. A shared flag records whether the login dialog appeared. Afterwards,
 * the enabled state of a control that needs a signed-in user shows whether the sign-in worked.
 */
#include "tools/quillora-word/SignIn.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/text/Convert.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "tools/quillora-word/StepError.h"

namespace quillora::wordcli {

namespace {

// The engine's login and user-info dialogs and the controls a user fills and clicks.
constexpr int kLoginTemplate = 105;
// Control ids in the login dialog, and in the user-info dialog below, that the scripts type into
// or click.
constexpr int kLoginName = 1003;
constexpr int kLoginPassword = 1004;
constexpr int kLoginSignIn = 1005;
constexpr int kUserInfoTemplate = 122;
constexpr int kUserInfoLogout = 1018;

// Any control the add-in enables only while someone is signed in.
constexpr char16_t kSignedInControl[] = u"butTranslateSel";

// Turns the terminal's echo off while it lives.
class CHiddenInput {
public:
    // The terminal is changed only when standard input is a terminal and its settings could be
    // read; piped input is left alone.
    CHiddenInput()
        : m_active(::isatty(STDIN_FILENO) != 0 && ::tcgetattr(STDIN_FILENO, &m_saved) == 0) {
        if (m_active) {
            termios quiet = m_saved;
            // Clears only the echo flag; line editing stays on, so the password still ends with
            // Enter.
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        }
    }
    ~CHiddenInput() {
        if (m_active) {
            ::tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
            // The Enter key was not echoed, so a newline is written to keep later output off the
            // prompt line.
            std::fputc('\n', stderr);
        }
    }
    CHiddenInput(const CHiddenInput&) = delete;
    CHiddenInput& operator=(const CHiddenInput&) = delete;
    bool Active() const { return m_active; }

private:
    termios m_saved{};
    bool m_active;
};

}  // namespace

std::u16string ReadPassword(const std::string& account) {
    // The environment variable wins, and the terminal is then not touched at all.
    if (const char* password = std::getenv("QUILLORA_PASSWORD"); password != nullptr) {
        return text::Utf8ToUtf16(password);
    }
    std::string line;
    {
        // The scope restores echo as soon as the line has been read.
        const CHiddenInput hidden;
        if (hidden.Active()) {
            std::fprintf(stderr, "password for %s: ", account.c_str());
            std::fflush(stderr);
        }
        // End of input before any line has been read gives no password, and the step fails.
        if (!std::getline(std::cin, line)) {
            throw CStepError(
                "no password: set QUILLORA_PASSWORD or give it as one line of "
                "standard input");
        }
    }
    // Drops a trailing carriage return, so a password given with a CRLF line end matches.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return text::Utf8ToUtf16(line);
}

void SignIn(wordhost::COfficeHost& host, const std::string& account,
            const std::u16string& password) {
    // Someone is already signed in, so the user-info dialog is scripted to log out first.
    if (host.Read(kSignedInControl).enabled) {
        ui::headless::QueueDialogScript([](ui::headless::CWindowDriver& dialog) {
            if (dialog.TemplateId() == kUserInfoTemplate) {
                dialog.Click(kUserInfoLogout);
            }
        });
    }
    // Shared with the script, which outlives this call when the dialog never comes.
    const auto shown = std::make_shared<bool>(false);
    // The flag is captured by shared pointer because the queued script may run later or never, and
    // must not refer to this frame.
    ui::headless::QueueDialogScript(
        [shown, name = text::Utf8ToUtf16(account), password](ui::headless::CWindowDriver& dialog) {
            // Scripts see every dialog, so other templates are ignored.
            if (dialog.TemplateId() != kLoginTemplate) {
                return;
            }
            *shown = true;
            dialog.Type(kLoginName, name);
            dialog.Type(kLoginPassword, password);
            // A refusal leaves the dialog open over the service's message; Esc then closes it.
            dialog.Click(kLoginSignIn);
        });
    host.Press(u"butLogin");
    // The flag is still false when the press opened no login dialog, which is a different failure
    // from a refused sign-in.
    if (!*shown) {
        throw CStepError("the login button did not open the login dialog");
    }
    // Success is judged only by the signed-in control becoming enabled.
    if (!host.Read(kSignedInControl).enabled) {
        throw CStepError("the sign-in of " + account +
                         " was refused (the message box above says why)");
    }
}

}  // namespace quillora::wordcli
