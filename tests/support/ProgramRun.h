#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillora::testsupport {

// What a finished program left: its exit status (-1 when it did not exit normally) and
// everything it wrote.
struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` (no shell) in this process's environment with `environment`
// added or replaced (an empty value removes the variable), `input` as its standard input, and
// waits for it.
ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment = {},
                         const std::string& input = {});

}  // namespace quillora::testsupport
