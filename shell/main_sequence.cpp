#include "shell/main_sequence.h"

int ProgramMain(int, char**) { return 0; }
