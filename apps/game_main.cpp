// The entry of every game program: apps/CMakeLists.txt makes one for each game, and the
// game it plays is the one it is linked with.
#include "host/game_program.h"
#include "shell/main_sequence.h"
#include "shell/options.h"

int main(int argc, char** argv) {
    return host::RunGameProgram(argc, argv,
                                {ProgramMain, ExitFromHost, PrintProgramUsage, PlayingSceneName});
}
