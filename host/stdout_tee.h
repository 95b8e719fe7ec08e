// The game's standard output, still going where it went (the terminal, a file), and also
// kept by the host, which cannot otherwise see it: a window shows a fatal message in a box.
// Standard output goes through a pipe that a thread of the host empties.
#pragma once
#include <string>

namespace host {

// Gives false (and leaves standard output alone) when no pipe can be made.
bool StartStdoutTee();
// Flushes standard output, gives it back its own file and returns the last lines written
// (at most a screen's worth). Nothing when the tee was not started.
std::string StopStdoutTee();

}  // namespace host
