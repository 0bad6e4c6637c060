// quillora-word: runs the add-in registered for Word on a .docx document from the command line.
// The usage is in CommandLine.cpp (HelpText) and in the README.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/text/Convert.h"
#include "platform/ui/BackendChoice.h"
#include "tools/quillora-word/CommandLine.h"
#include "tools/quillora-word/ConsoleUser.h"
#include "tools/quillora-word/StepError.h"
#include "tools/quillora-word/StepRunner.h"
#include "wordhost/AddInRegistry.h"
#include "wordhost/HostError.h"

namespace {

using namespace quillora;
using wordcli::CConsoleUser;

// The ProgID the add-in must be registered under for Word; it is also the one the host starts.
constexpr char16_t kAddInProgId[] = u"QuilloraxPlugin.Connect";

constexpr int kExitFailed = 1;
// Usage errors use a different exit status from failed steps, so a caller can tell a bad command
// line from a failed run.
constexpr int kExitUsage = 2;

// The one line a failure is told in.
class CFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Prefers the COM error's own description and falls back to what() when that description is empty.
std::string Describe(const com::ComError& error) {
    return error.Description().empty() ? error.what() : text::Utf16ToUtf8(error.Description());
}

// The thread's error description of the failed call, else its HRESULT.
std::string LastErrorText(com::HRESULT result) {
    // GetErrorInfo(0, ...) takes the error object the failed call left on this thread; the HRESULT
    // is used when there is no such object or its description is empty.
    com::ComPtr<com::IErrorInfo> info;
    com::CComBSTR description;
    if (com::GetErrorInfo(0, info.Put()) == com::S_OK && info &&
        com::Succeeded(info->GetDescription(description.Put())) && !description.View().empty()) {
        return text::Utf16ToUtf8(description.View());
    }
    return wordhost::HexResult(result);
}

void RequireReadableInput(const std::filesystem::path& input) {
    std::error_code error;
    // With the error_code overloads these checks do not throw; if a check cannot be made, exists
    // returns false and the file is reported as missing.
    if (!std::filesystem::exists(input, error)) {
        throw CFailure("cannot read " + input.string() + ": no such file");
    }
    if (std::filesystem::is_directory(input, error)) {
        throw CFailure("cannot read " + input.string() + ": it is a folder");
    }
    // Any failure to open the file for reading ends up in this message.
    if (!std::ifstream(input, std::ios::binary)) {
        throw CFailure("cannot read " + input.string() + ": permission denied");
    }
}

// Fails before the host starts when no Word add-in key in the store has exactly this ProgID.
void RequireRegisteredAddIn(const com::CRegistryStore& store) {
    const auto addIns = wordhost::RegisteredWordAddIns(store);
    if (std::none_of(addIns.begin(), addIns.end(), [](const wordhost::RegisteredAddIn& addIn) {
            return addIn.progId == kAddInProgId;
        })) {
        throw CFailure("the Quillora add-in (" + text::Utf16ToUtf8(kAddInProgId) +
                       ") is not registered for Word in " + store.File().string() +
                       "; register it with quillora-regsvr");
    }
}

// An answer to a message box or a file for a Save As dialog: queuing it cannot fail.
bool IsQueuedAnswer(const wordcli::Step& step) {
    // Answer and SaveAs steps only queue a reply for a later window, which is why they can be run
    // ahead of the step they follow.
    return step.kind == wordcli::StepKind::Answer || step.kind == wordcli::StepKind::SaveAs;
}

// Connects the add-in, opens the input, runs the steps and disconnects; the exit status.
int RunSteps(const wordcli::CommandLine& line, CConsoleUser& user) {
    // The input and the add-in registration are checked before the host starts, so these problems
    // are reported without loading anything.
    RequireReadableInput(line.input);
    const com::CRegistryStore store = com::CRegistryStore::Default();
    RequireRegisteredAddIn(store);
    wordhost::COfficeHost host(store);
    host.Start(kAddInProgId);
    host.Application().SetFileChooser(
        [&user](word::MsoFileDialogType type, const std::u16string& initialName) {
            return user.ChooseFile(type, initialName);
        });
    com::ComPtr<wordmodel::CModelDocument> document;
    if (const com::HRESULT opened =
            host.Application().OpenFile(text::Utf8ToUtf16(line.input.string()), &document);
        com::Failed(opened)) {
        throw CFailure("cannot open " + line.input.string() + ": " + LastErrorText(opened));
    }
    // Reports any message boxes that opening the document produced, before the first step is
    // announced.
    user.ReportMessageBoxes();

    wordcli::CStepRunner runner(host, user, std::cout);
    int status = EXIT_SUCCESS;
    const std::size_t count = line.steps.size();
    // Marks the answer steps that have already run ahead of an earlier step. For "press=A
    // answer=ok answer=no", step 1 queues steps 2 and 3 before pressing A, and those two are then
    // only announced.
    std::vector<bool> queuedEarly(count, false);
    // The loop stops after the first step that fails, and the status records that failure.
    for (std::size_t i = 0; i < count && status == EXIT_SUCCESS; ++i) {
        const wordcli::Step& step = line.steps[i];
        const std::string number = std::to_string(i + 1);
        if (queuedEarly[i]) {
            user.Say("[" + number + "/" + std::to_string(count) + "] " + step.written +
                     " (queued before the step above)");
            continue;
        }
        user.Say("[" + number + "/" + std::to_string(count) + "] " + step.written);
        // Answers and files written right after a step are for the windows that step shows,
        // so they are queued before it runs: "press=butTranslateAll answer=ok".
        if (!IsQueuedAnswer(step)) {
            // Queues every answer or file directly after this step, stopping at the first step of
            // another kind.
            for (std::size_t next = i + 1; next < count && IsQueuedAnswer(line.steps[next]);
                 ++next) {
                runner.Run(line.steps[next]);
                queuedEarly[next] = true;
            }
        }
        // A failed step is turned into a message here instead of leaving RunSteps, so message
        // boxes are still reported and the host is still stopped.
        std::string failure;
        try {
            runner.Run(step);
        } catch (const wordcli::CStepError& error) {
            failure = error.what();
        } catch (const wordhost::CHostError& error) {
            failure = error.what();
        } catch (const com::ComError& error) {
            failure = Describe(error);
        }
        // Message boxes are reported after every step, whether it succeeded or failed, so they
        // appear before any failure line.
        user.ReportMessageBoxes();
        if (!failure.empty()) {
            user.Say("quillora-word: step " + number + " (" + step.written +
                     ") failed: " + failure);
            status = kExitFailed;
        }
    }
    // Flushes step output such as JSON lines before the host stops and before the unused answers
    // are reported.
    std::cout.flush();
    host.Stop();
    // Runs after Stop, so answers still queued after the last window are reported.
    user.ReportUnused();
    return status;
}

// True when any step is an answer or a login; only these two kinds are refused with real windows.
bool AsksForScriptedUser(const wordcli::CommandLine& line) {
    return std::any_of(line.steps.begin(), line.steps.end(), [](const wordcli::Step& step) {
        return step.kind == wordcli::StepKind::Answer || step.kind == wordcli::StepKind::Login;
    });
}

// Writes the problem and a hint to use --help on standard error, then gives the usage exit status.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "quillora-word: %s\nTry 'quillora-word --help'.\n", problem.c_str());
    return kExitUsage;
}

}  // namespace

// Parses the command line, handles --help, picks real or in-memory windows and passes the registry
// file on; the steps themselves run in RunSteps.
int main(int argc, char** argv) {
    wordcli::CommandLine line;
    try {
        line = wordcli::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const wordcli::CUsageError& error) {
        return Usage(error.what());
    }
    if (line.help) {
        std::fputs(wordcli::HelpText().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    // A display is taken to exist only when DISPLAY is set and not empty.
    const char* display = std::getenv("DISPLAY");
    // --visible uses real windows only when there is a display; otherwise the windows stay in
    // memory and a note is written.
    const bool realWindows = line.visible && display != nullptr && *display != 0;
    if (realWindows && AsksForScriptedUser(line)) {
        return Usage(
            "with --visible you answer the windows yourself: answer= and login= are "
            "refused");
    }
    if (line.visible && !realWindows) {
        std::fputs("quillora-word: no display, so the windows stay in memory\n", stderr);
    }
    // The back end is chosen before the host is created in RunSteps.
    ui::ChooseUiBackend(realWindows ? ui::UiBackend::Wx : ui::UiBackend::Headless);
    // The variable is set before the host starts, so the add-in and the host read the same
    // registry file.
    if (line.registry) {
        // The COM lookups and the add-in read the same store as the host.
        ::setenv("QUILLORA_REGISTRY_FILE", line.registry->c_str(), 1);
    }

    // Tells the console user whether standard error is a terminal.
    CConsoleUser user(::isatty(STDERR_FILENO) != 0);
    try {
        return RunSteps(line, user);
    } catch (const CFailure& failure) {
        user.Say(std::string("quillora-word: ") + failure.what());
    } catch (const wordhost::CHostError& error) {
        user.Say(std::string("quillora-word: ") + error.what());
    } catch (const com::ComError& error) {
        user.Say("quillora-word: " + Describe(error));
    }
    return kExitFailed;
}
