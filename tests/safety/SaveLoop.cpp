// A child process for the killed-save tests. It saves one kind of file through the product's code:
//   save_loop KIND FOLDER once   saves version 0 and ends
//   save_loop KIND FOLDER loop   saves version 0, writes one byte to standard output, then saves
//                                versions 1, 0, 1, ... until it is killed
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "tests/safety/SavedFiles.h"

int main(int argc, char** argv) {
    using quillora::safetytest::FindSavedFileKind;
    const quillora::safetytest::SavedFileKind* kind =
        argc == 4 ? FindSavedFileKind(argv[1]) : nullptr;
    const std::string mode = argc == 4 ? argv[3] : "";
    if (kind == nullptr || (mode != "once" && mode != "loop")) {
        std::fprintf(stderr, "usage: save_loop config|registry|docx FOLDER once|loop\n");
        return 2;
    }
    try {
        kind->m_save(argv[2], 0);
        if (mode == "once") {
            return 0;
        }
        // The first save is done: from here on the file always exists, and a kill lands among
        // the saves rather than in the start-up.
        if (::write(STDOUT_FILENO, "s", 1) != 1) {
            return 1;
        }
        for (int version = 1;; version = 1 - version) {
            kind->m_save(argv[2], version);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "save_loop: %s\n", error.what());
        return 1;
    }
}
