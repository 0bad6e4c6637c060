/*
 * Runs a chain of external programs joined by pipes, each stage's output feeding the next, and
 * passes texts through them. A text goes in with a trailing NUL byte, and a reader thread splits
 * the last stage's output at NUL bytes, answering the oldest waiting promise with each piece, so
 * answers match texts by order alone. A Run holds one start of the chain; a write failure, end of
 * output or timeout breaks it and fails every waiting text, and the next Translate starts a fresh
 * Run under m_lifecycle. Callers hold the Run by shared_ptr, so a broken one lives until its last
 * caller lets go.
 */
#include "service/ApertiumPipeline.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

// The service's environment, passed on to every program.
extern char** environ;

namespace quillora::service {

// One start of the programs: their processes, the write end of the first one's input, and the
// requests waiting for output, in the order their texts went in.
struct CApertiumPipeline::Run {
    // In chain order; each gets SIGTERM when the run breaks and again when it is destroyed.
    std::vector<pid_t> processes;
    // Write end of the first stage's stdin.
    int input = -1;
    // Read end of the last stage's stdout, read only by the reader thread.
    int output = -1;
    // Runs ReadLoop and is joined in the destructor.
    std::thread reader;
    std::mutex writing;  // keeps texts and their places in the queue in the same order
    std::mutex mutex;    // guards waiting and broken; never held while a pipe is written
    // The front is the oldest text still unanswered.
    std::deque<std::promise<std::optional<std::string>>> waiting;
    // Once set it stays set; CurrentRun replaces a broken run rather than repairing it.
    bool broken = false;

    void ReadLoop();
    void Break();
    ~Run();
};

namespace {

void CloseFd(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// Loops because write may take only part of the data; an interrupted call retries, any other error
// gives false.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Splits at unquoted spaces, tabs and newlines; single quotes group words and are dropped, so "a
// 'b c'" gives "a" and "b c", and '' gives one empty word.
std::vector<std::string> SplitWords(const std::string& command) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (char c : command) {
        if (c == '\'') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

// One argument list per '|'-separated stage: "prog $1 data.bin | next $2" gives [prog, -z, -n,
// data.bin] and [next, -z]; $2 is dropped and stages with no words are skipped.
std::vector<std::vector<std::string>> ParseModeText(const std::string& text) {
    std::vector<std::vector<std::string>> commands;
    std::stringstream stages(text);
    std::string stage;
    while (std::getline(stages, stage, '|')) {
        std::vector<std::string> words;
        for (std::string& word : SplitWords(stage)) {
            if (word == "$1") {
                words.push_back("-n");  // generate without marks on unknown words
            } else if (word != "$2") {
                words.push_back(std::move(word));
            }
            // Once the stage's first word is in, -z follows it.
            if (words.size() == 1) {
                words.push_back("-z");
            }
        }
        if (!words.empty()) {
            commands.push_back(std::move(words));
        }
    }
    return commands;
}

void CApertiumPipeline::Run::ReadLoop() {
    std::string pending;
    char buffer[16384];
    for (;;) {
        // Ends on end of file or a read error, both meaning the chain's output is gone; an
        // interrupted read retries.
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\0') {
                pending += buffer[i];
                continue;
            }
            // The lock is taken once per finished text, not per byte.
            std::lock_guard lock(mutex);
            // Output with nobody waiting for it is dropped.
            if (!waiting.empty()) {
                waiting.front().set_value(std::move(pending));
                waiting.pop_front();
            }
            pending.clear();
        }
    }
    // Reached when the last program closes its output, so waiting texts fail instead of hanging.
    Break();
}

// Answers every waiting text with nullopt before the programs are told to stop; a repeated call
// finds the queue empty.
void CApertiumPipeline::Run::Break() {
    std::lock_guard lock(mutex);
    broken = true;
    for (auto& promise : waiting) {
        promise.set_value(std::nullopt);
    }
    waiting.clear();
    for (pid_t process : processes) {
        kill(process, SIGTERM);
    }
}

// Order matters: closing input and SIGTERM end the programs, so the reader sees end of file and
// can be joined; only then is output closed and each process reaped with waitpid.
CApertiumPipeline::Run::~Run() {
    CloseFd(input);
    for (pid_t process : processes) {
        kill(process, SIGTERM);
    }
    if (reader.joinable()) {
        reader.join();
    }
    CloseFd(output);
    for (pid_t process : processes) {
        waitpid(process, nullptr, 0);
    }
}

CApertiumPipeline::CApertiumPipeline(std::vector<std::vector<std::string>> commands)
    : m_commands(std::move(commands)) {}

CApertiumPipeline::~CApertiumPipeline() {
    std::lock_guard lock(m_lifecycle);
    StopLocked();
}

bool CApertiumPipeline::Start() {
    std::lock_guard lock(m_lifecycle);
    return StartLocked();
}

// Each stage's stdin is the previous stage's read end and its stdout a fresh pipe whose read end
// becomes the next stage's stdin.
bool CApertiumPipeline::StartLocked() {
    StopLocked();
    auto run = std::make_shared<Run>();
    int previousOutput = -1;
    // An empty command list never starts.
    bool started = !m_commands.empty();
    for (std::size_t i = 0; started && i < m_commands.size(); ++i) {
        int in[2] = {-1, -1};
        if (i == 0) {
            // O_CLOEXEC keeps pipe ends out of the programs, except the ones dup2 places on stdin
            // and stdout.
            if (pipe2(in, O_CLOEXEC) != 0) {
                started = false;
                break;
            }
            run->input = in[1];
            previousOutput = in[0];
        }
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) {
            CloseFd(previousOutput);
            started = false;
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, previousOutput, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // The server's sockets are no business of the programs.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        std::vector<char*> argv;
        for (std::string& word : m_commands[i]) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        // The service blocks its stop signals and ignores broken pipes; the programs must not.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        pid_t process = 0;
        started = posix_spawnp(&process, argv[0], &actions, &attributes, argv.data(), environ) == 0;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (started) {
            run->processes.push_back(process);
        }
        // The parent keeps only the newest pipe's read end, so end of file reaches the reader once
        // the last program exits.
        close(out[1]);
        CloseFd(previousOutput);
        previousOutput = out[0];
    }
    run->output = previousOutput;
    if (!started) {
        return false;  // the run's destructor stops whatever did start
    }
    // The thread gets a raw pointer, valid because the Run's destructor joins the thread before
    // the Run is freed.
    Run* raw = run.get();
    run->reader = std::thread([raw] { raw->ReadLoop(); });
    m_run = std::move(run);
    return true;
}

void CApertiumPipeline::StopLocked() {
    m_run.reset();
}

std::shared_ptr<CApertiumPipeline::Run> CApertiumPipeline::CurrentRun() {
    std::lock_guard lock(m_lifecycle);
    // No run yet and a broken run both lead to a restart; a failed start gives nullptr.
    bool broken = m_run == nullptr;
    if (!broken) {
        std::lock_guard runLock(m_run->mutex);
        broken = m_run->broken;
    }
    if (broken && !StartLocked()) {
        return nullptr;
    }
    return m_run;
}

std::optional<std::string> CApertiumPipeline::Translate(const std::string& stream,
                                                        std::chrono::milliseconds limit) {
    std::shared_ptr<Run> run = CurrentRun();
    if (run == nullptr) {
        return std::nullopt;
    }
    std::future<std::optional<std::string>> result;
    {
        // Held from queuing through writing, so queue order matches the order texts reach the
        // pipe, which is the order answers return.
        std::lock_guard order(run->writing);
        {
            std::lock_guard lock(run->mutex);
            if (run->broken) {
                return std::nullopt;
            }
            run->waiting.emplace_back();
            result = run->waiting.back().get_future();
        }
        // Writes the terminating NUL too; the run's mutex is free here, so the reader keeps
        // draining output while a large text blocks the write.
        if (!WriteAll(run->input, stream.c_str(), stream.size() + 1)) {
            run->Break();  // answers every waiting text, this one included
        }
    }
    // After a timeout, Break answers the promise with nullopt unless output arrived first, so get
    // does not block.
    if (result.wait_for(limit) != std::future_status::ready) {
        run->Break();  // the programs go; the next text starts them afresh
    }
    return result.get();
}

}  // namespace quillora::service
