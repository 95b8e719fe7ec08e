// Checks a scene file with the games' own reader and op tables, noting every fault instead
// of the first, and then what the games leave to the player to find: chains that loop,
// blocks given twice, scenes nothing leads to, zones nobody uses, rectangles that cannot be
// hit, zones that are never live in their scenes.
#pragma once
#include <string>

#include "tools/check/check_findings.h"
#include "tools/check/scene_model.h"

// Reads the scene file `dosName` of the current machine and checks it; findings name the
// file `reportName`.
void CheckSceneFile(const std::string& dosName, const std::string& reportName, Findings& findings,
                    SceneFileModel& model);
