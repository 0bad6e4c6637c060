#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quillora::safetytest {

// A program started with arguments (no shell), its standard output on a pipe to us.
class CChildProcess {
public:
    explicit CChildProcess(const std::vector<std::string>& arguments);
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Waits for one byte of its output; false when it ended without writing one.
    bool AwaitByte();
    // Kills it with SIGKILL and waits for it to end.
    void Kill();
    // Waits for it to end; its exit status, or -1 when a signal ended it.
    int Wait();

private:
    pid_t m_pid = -1;
    int m_output = -1;
};

}  // namespace quillora::safetytest
