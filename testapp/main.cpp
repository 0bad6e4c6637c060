#include "testapp/TestProgram.h"

int main() {
    return quillora::testapp::RunTestProgram();
}
