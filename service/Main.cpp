/*
 * Hands the arguments to RunCommandLine and exits with its result.
 */
#include "service/CommandLine.h"

int main(int argc, char** argv) {
    return quillora::service::RunCommandLine(argc, argv);
}
