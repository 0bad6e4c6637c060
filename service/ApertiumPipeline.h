#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillora::service {

// The programs of one translation direction, started once and kept running. Every program runs
// in null-flush mode: a NUL after a text makes each stage pass on what it has, so texts are fed
// one after another into the same processes and their translations come out in the same order.
// Several requests are in the pipeline at once, each stage working on a different one.
class CApertiumPipeline {
public:
    // Each command is a program and its arguments.
    explicit CApertiumPipeline(std::vector<std::vector<std::string>> commands);
    ~CApertiumPipeline();
    CApertiumPipeline(const CApertiumPipeline&) = delete;
    CApertiumPipeline& operator=(const CApertiumPipeline&) = delete;

    // Starts the programs; false when one cannot be started.
    bool Start();
    // The engine's output for one text in stream format; nothing when the programs failed or
    // took longer than the limit (they are then restarted for the next text).
    std::optional<std::string> Translate(const std::string& stream,
                                         std::chrono::milliseconds limit);

private:
    struct Run;

    bool StartLocked();
    void StopLocked();
    std::shared_ptr<Run> CurrentRun();

    std::vector<std::vector<std::string>> m_commands;
    std::mutex m_lifecycle;
    std::shared_ptr<Run> m_run;
};

// Splits a pipeline description ("prog 'arg' $1 | prog2 ...") into commands with null-flush
// mode on and the generator told to leave unknown words unmarked.
std::vector<std::vector<std::string>> ParseModeText(const std::string& text);

}  // namespace quillora::service
