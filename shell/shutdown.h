// The shell's own undo steps and its one door out of the program.
#pragma once

// BIOS video mode 3, the text screen DOS expects back.
void RestoreTextMode();

// Every way out passes here: notes the exit in the trace, then exit(status), which runs
// the exit handler.
[[noreturn]] void ExitProgram(int status);
