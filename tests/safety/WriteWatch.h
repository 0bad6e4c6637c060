#pragma once

#include <chrono>
#include <filesystem>

namespace quillora::safetytest {

// Tells when any file in one folder is written to (inotify), so that a test can kill a saving
// process inside the few hundred microseconds its save spends on the disk.
class CWriteWatch {
public:
    explicit CWriteWatch(const std::filesystem::path& folder);
    ~CWriteWatch();
    CWriteWatch(const CWriteWatch&) = delete;
    CWriteWatch& operator=(const CWriteWatch&) = delete;

    // Forgets the writes seen so far.
    void Forget();
    // Waits for the next write; false when none came within timeout.
    bool AwaitWrite(std::chrono::milliseconds timeout);

private:
    int m_notify = -1;
};

}  // namespace quillora::safetytest
