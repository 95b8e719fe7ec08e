/*
 * Builds the standard PC first, then runs ProgramMain on it.
 */
#include "machine/standard_pc.h"
#include "shell/main_sequence.h"

int main(int argc, char** argv) {
    machine::BuildStandardPc({});
    return ProgramMain(argc, argv);
}
