// What a game is: everything a game's folder under rules/ defines for the engine to play it.
// The engine reaches a game only through these names; a program links one game's
// definitions (rules/game1/ or rules/game2/) beside the engine. The types are declared with
// the modules that read them.
#pragma once
#include <cstdint>

#include "input/input_limits.h"
#include "draw/cursor_constants.h"
#include "rules/menu_rules.h"
#include "rules/rule_scenes.h"
#include "rules/standard_rules.h"
#include "rules/state_file.h"
#include "runner/asset_layout.h"
#include "runner/runner_rules.h"
#include "script/op_table.h"
#include "script/scene_records.h"
#include "base/game_texts.h"

// The ops the scene file's names bind to, one table per op kind: the game's story.
extern const OpTables kOpTables;
// How the ops both games share behave in this game (SHOOTPAST, shoot-outs, reloads).
extern const StandardRules kStandardRules;
// How the scene loop differs: the movie window, when a miss is marked, the open failure.
extern const RunnerRules kRunnerRules;
// What the in-game menu's items do when the player continues, starts again or loads.
extern const MenuRules kMenuRules;
// The shell's texts and the configuration file's name.
extern const GameTexts kGameTexts;
// Where the panel's overlays stand and which sound effects are loaded.
extern const AssetLayout kAssetLayout;
// Where the mouse and the keyboard may aim, and where a right press reloads.
extern const InputLimits kInputLimits;
// Where a shot may leave a bullet hole.
extern const MarkArea kMissMarkArea;
// Where the difficulty marker stands at each level.
extern const MarkerPosition kMarkerPositions[kMarkerLevels];
// The gun cursor's picture for an aim point: each game's screen has its own regions.
int16_t ChooseCursorPicture(int16_t x, int16_t y);
// The two zones built into the program: "MainMenu", tried on every shot before the scene's
// zones (its next zone is SubMenu), and "SubMenu", the in-game menu's items.
extern Zone MainMenu;
extern Zone SubMenu;
// The saved game's rows, in file order, ended by a row of kind kStateEnd.
extern const StateEntry kStateTable[];
// The scenes the game's rules go to by name, with the ops that go there.
std::vector<RuleScene> RuleScenes();
// Sets the game variables, both games' shared ones and its own, to their new-game values.
void ResetGameVars();
