/*
 * Runs the quillora-service program as a child with posix_spawn. Its standard input and output are
 * wired to pipes, and its standard error is appended to service.log in a temporary data folder.
 * Run drives one-shot commands to completion. Start launches the server on an ephemeral loopback
 * port and reads its first output line to learn the base URL. Stop sends SIGTERM and reaps the
 * child. The destructor stops any running service and removes the data folder, so an instance's
 * files last only as long as the object.
 */
#include "tests/service/ServiceProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

// posix_spawn is given this so the child inherits the test's environment.
extern char** environ;

namespace quillora::testsupport {
namespace {

// The longest wait for each piece of output. The wait restarts after every read, so it bounds the
// gaps between reads, not the whole read.
constexpr int kAnnounceTimeoutMs = 20'000;

// Handles of one spawned child; -1 marks a handle that is not set.
struct Spawned {
    pid_t process = -1;
    int input = -1;   // write end of the program's standard input
    int output = -1;  // read end of its standard output
};

// Both pipes are close-on-exec, so only the copies duplicated onto the standard streams survive in
// the child. The parent then closes the child's ends: the child sees end of input when the parent
// closes its input, and the parent sees end of output when the child exits.
Spawned Spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The program path is put in front as argv[0]. argv points into words, which outlives the
    // spawn call.
    std::vector<std::string> words = args;
    words.insert(words.begin(), QUILLORA_SERVICE_PROGRAM);
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    Spawned spawned;
    const int failed =
        posix_spawn(&spawned.process, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copies of the child's ends are closed before the spawn result is checked.
    close(in[0]);
    close(out[1]);
    if (failed != 0) {
        throw std::runtime_error("cannot start quillora-service");
    }
    spawned.input = in[1];
    spawned.output = out[0];
    return spawned;
}

// Reads until the end or, when stopAtLine, the first line feed, waiting at most the timeout.
std::string ReadOutput(int fd, bool stopAtLine) {
    std::string text;
    char buffer[4096];
    pollfd ready{fd, POLLIN, 0};
    while (poll(&ready, 1, kAnnounceTimeoutMs) > 0) {
        // In line mode one byte is read at a time, so nothing past the first line feed is
        // consumed.
        const ssize_t got = read(fd, buffer, stopAtLine ? 1 : sizeof buffer);
        // A read of 0 means the writer closed its end; an error also ends the read.
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (stopAtLine && text.back() == '\n') {
            break;
        }
    }
    return text;
}

}  // namespace

CServiceProcess::CServiceProcess(const std::string& settingsJson) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillora-service-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the pattern then holds the created folder's path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a data folder");
    }
    m_folder = pattern;
    // With no JSON, no service.json is written at all.
    if (!settingsJson.empty()) {
        std::ofstream(m_folder / "service.json") << settingsJson;
    }
}

CServiceProcess::~CServiceProcess() {
    // Stop returns -1 at once when no service runs, so instances that were never started are
    // handled too.
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

int CServiceProcess::Run(std::vector<std::string> args, const std::string& input,
                         std::string* output) {
    args.push_back("--data");
    args.push_back(m_folder.string());
    Spawned spawned = Spawn(args, m_folder / "service.log");
    // The input is written in one call and then closed, so the command sees its end. A short write
    // makes Run return -1, but only after the child has been reaped.
    const ssize_t written = write(spawned.input, input.data(), input.size());
    close(spawned.input);
    std::string text = ReadOutput(spawned.output, false);
    close(spawned.output);
    int status = 0;
    // Reaps the child so that its exit status is available.
    waitpid(spawned.process, &status, 0);
    if (output != nullptr) {
        *output = text;
    }
    if (written != static_cast<ssize_t>(input.size())) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool CServiceProcess::AddUser(const std::string& name, const std::string& password) {
    return Run({"adduser", name}, password + "\n") == 0;
}

bool CServiceProcess::Start() {
    Spawned spawned =
        Spawn({"--listen", "127.0.0.1:0", "--data", m_folder.string()}, m_folder / "service.log");
    // The service gets no input; closing it at once leaves its standard input at end of file.
    close(spawned.input);
    m_service = spawned.process;
    const std::string line = ReadOutput(spawned.output, true);
    close(spawned.output);
    const std::string marker = "listening on ";
    const std::size_t at = line.find(marker);
    // m_service is already set, so even without an address, Stop and the destructor still end the
    // process.
    if (at == std::string::npos) {
        return false;
    }
    const std::size_t end = line.find(' ', at + marker.size());
    m_baseUrl = line.substr(at + marker.size(), end - at - marker.size());
    return true;
}

int CServiceProcess::Stop() {
    // Returns -1 when nothing runs, so a second Stop does no harm.
    if (m_service < 0) {
        return -1;
    }
    kill(m_service, SIGTERM);
    int status = 0;
    waitpid(m_service, &status, 0);
    m_service = -1;
    // Only a normal exit yields its status. Death by the signal itself gives -1, which the tests
    // count as a failed shutdown.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CServiceProcess::Log() const {
    // Reads the whole file. The file holds everything each command and each service run on this
    // folder wrote to standard error, appended in order.
    std::ifstream file(m_folder / "service.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace quillora::testsupport
