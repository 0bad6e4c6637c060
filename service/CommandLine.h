#pragma once

namespace quillora::service {

// Runs the program's command line; the exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace quillora::service
