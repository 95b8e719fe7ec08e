// Whether a game fits the conventional memory a PC leaves it, found with the games' own
// loaders: the configuration file, the scene file, the assets and the movie player's start,
// each in a copy of the checker on a PC of its own.
#pragma once
#include <cstdint>
#include <string>

#include "tools/check/check_findings.h"

// For a game whose start-up failed in `freeKb` KB (the current machine's): when it gets
// through with all the memory a PC can leave free, adds one finding for `dir` that says
// what the game needs, and gives true; false when something else stops it.
bool CheckMemoryFit(const std::string& dir, uint32_t freeKb, Findings& findings);
