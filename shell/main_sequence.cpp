#include "shell/main_sequence.h"

#include <cstdlib>

int ProgramMain(int, char**) { return 0; }

void ExitFromHost() { std::exit(0); }
