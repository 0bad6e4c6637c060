#pragma once

// The test program from start to end.
namespace quillora::testapp {

// Takes the engine's configuration and its interface language for this thread, shows the main
// window and runs the thread's message loop until the window is closed; returns the loop's exit
// code. Call on the program's main thread.
int RunTestProgram();

}  // namespace quillora::testapp
