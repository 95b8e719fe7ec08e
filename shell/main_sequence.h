// The game program's entry: the main sequence from the title lines to the closing line,
// and the exit handler that undoes it when the program leaves through exit().
#pragma once

// Runs the game on the current machine; returns the program's exit status (other ways out
// end the process through exit()).
int ProgramMain(int argc, char** argv);

// The host's way out (window closed, Ctrl+C, --until): ends the game as the in-game
// menu's exit item does. Does nothing once the game is on its way out.
void ExitFromHost();

// The name of the scene being played, or null before the first: for the host's report of
// a game that stopped responding.
const char* PlayingSceneName();

// Runs at exit once the device is started; undoes what start-up did unless the normal end
// or FatalError already has.
void ExitHandler();
