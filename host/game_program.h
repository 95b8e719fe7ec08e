// The start every game program shares: host options, the emulated PC, time, trace, input
// script and the host's way out, then the game's own entry with the game's own arguments.
#pragma once
#include "host/picture_layout.h"

namespace host {

// The game's side, passed in by the program's main (the host includes nothing of the game).
struct GameEntry {
    int (*programMain)(int argc, char** argv);
    // Ends the game as its menu's exit does; the host calls it when the player quits from
    // outside the game (window closed, Ctrl+C, --until, a script's quit).
    void (*exitFromHost)();
    // Prints the program's usage line and its own commands and options to standard output,
    // for --help before the host's options; null for the usual "[host options]" line.
    void (*printUsage)(const char* programName) = nullptr;
    // The name of the scene the game plays (null before the first), for the report of a
    // game that stopped responding.
    const char* (*playingScene)() = nullptr;
    // Where a shot opens the game's menu (its icon), for the menu's control.
    PicturePoint menuIcon{};
};

// Exit status of a bad host option, settings file or input script; nothing has been started
// then.
constexpr int kBadHostUsage = 2;
// A game that stopped responding ends with status 3 (host/watchdog.h).

// Returns the program's exit status; the game may also end the process through exit().
int RunGameProgram(int argc, char** argv, const GameEntry& game);

}  // namespace host
