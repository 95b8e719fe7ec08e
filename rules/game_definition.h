// What a game is: everything a game's folder under rules/ defines for the engine to play it.
// The engine reaches a game only through these names, each declared beside its type in the
// header of the layer that reads it; a program links one game's definitions (rules/game1/
// or rules/game2/) beside the engine. A game's folder includes this list; the engine
// includes only the headers it reads.
//
//   kOpTables                          script/op_table.h
//   kStandardRules                     rules/standard_rules.h
//   kRunnerRules                       runner/runner_rules.h
//   kMenuRules                         rules/menu_rules.h
//   kGameTexts                         base/game_texts.h
//   kAssetLayout                       runner/asset_layout.h
//   kInputLimits                       input/input_limits.h
//   kMissMarkArea, kMarkerPositions,
//   ChooseCursorPicture                draw/cursor_constants.h
//   MainMenu, SubMenu                  runner/menu_loop.h
//   kStateTable                        rules/state_file.h
//   RuleScenes                         rules/rule_scenes.h
//   ResetGameVars                      rules/game_vars.h
#pragma once
#include "base/game_texts.h"
#include "draw/cursor_constants.h"
#include "input/input_limits.h"
#include "rules/game_vars.h"
#include "rules/menu_rules.h"
#include "rules/rule_scenes.h"
#include "rules/standard_rules.h"
#include "rules/state_file.h"
#include "runner/asset_layout.h"
#include "runner/menu_loop.h"
#include "runner/runner_rules.h"
#include "script/op_table.h"
