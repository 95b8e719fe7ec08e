/*
 * Lets the host run ProgramMain, with ExitFromHost for stopping it.
 */
#include "host/game_program.h"
#include "shell/main_sequence.h"

int main(int argc, char** argv) {
    return host::RunGameProgram(argc, argv, {ProgramMain, ExitFromHost});
}
