// The last guard against a game that never lets the host in. A thread of its own looks at
// the machine ten times a second; when virtual time has not moved for a second, or a quit
// the host asked for has not begun within a second, it reports "the game stopped responding
// at <scene>" on standard error and ends the process with kNotResponding. Whatever the game
// does, Ctrl+C or closing the window ends it within a second or so.
#pragma once
#include "machine/machine.h"

namespace host {

constexpr int kNotResponding = 3;

// `playingScene` gives the name of the scene the game plays, or null before the first.
void StartWatchdog(const machine::Machine& machine, const char* program,
                   const char* (*playingScene)());
// The game is over: the watchdog ends without a word.
void StopWatchdog();
// While the player holds the game paused its time stands still, and nothing is wrong.
void PauseWatchdog(bool paused);

// Runs on the watchdog's thread before it ends the process: completes the outputs that
// would otherwise be cut (the video file's end).
void SetWatchdogLastWords(void (*lastWords)());
// Runs them for another way out that ends the process at once.
void RunWatchdogLastWords();

}  // namespace host
