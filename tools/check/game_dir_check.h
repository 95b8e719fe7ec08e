// Checks a game directory as the game would load it: the configuration file, the scene
// file it names, every asset file, the library (or the scenes' own movies) and the buffer
// file, each with the games' own messages, and then each scene's film.
#pragma once
#include <string>

#include "tools/check/check_findings.h"
#include "tools/check/scene_check.h"

// The current machine's game directory is `dir` (as the user gave it: findings name files
// under it). A configuration file the game refuses ends the check.
void CheckGameDirectory(const std::string& dir, Findings& findings, SceneFileModel& model);
