/*
 * Starts a program directly with posix_spawn, no shell and no PATH search, with its standard
 * output sent into a pipe whose read end the object keeps. AwaitByte reads that pipe, and Kill and
 * Wait reap the child. Wait sets the pid to -1, so the destructor kills and reaps only a child
 * nobody has waited for, then closes the read end.
 */
#include "tests/safety/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace quillora::safetytest {

CChildProcess::CChildProcess(const std::vector<std::string>& arguments) {
    int pipe[2];
    // O_CLOEXEC keeps both pipe ends out of the child. The only copy it inherits is the one dup2
    // puts on its standard output.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const int error = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    m_output = pipe[0];
    if (error != 0) {
        ::close(m_output);
        throw std::runtime_error("cannot start " + arguments.at(0));
    }
}

CChildProcess::~CChildProcess() {
    if (m_pid > 0) {
        Kill();
    }
    ::close(m_output);
}

bool CChildProcess::AwaitByte() {
    char byte = 0;
    ssize_t read = 0;
    do {
        read = ::read(m_output, &byte, 1);
    } while (read < 0 && errno == EINTR);
    return read == 1;
}

void CChildProcess::Kill() {
    ::kill(m_pid, SIGKILL);
    Wait();
}

int CChildProcess::Wait() {
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quillora::safetytest
