// The game program's entry: the main sequence from the title lines to the closing line.
#pragma once

// Runs the game on the current machine; returns the program's exit status (other ways out
// end the process through exit()).
int ProgramMain(int argc, char** argv);

// The host's way out (window closed, Ctrl+C, --until): ends the game as the in-game
// menu's exit item does.
[[noreturn]] void ExitFromHost();
