#include "rules/game_definition.h"

#include "rules/game2/game_vars.h"
#include "rules/game2/story_tables.h"
#include "rules/state_file.h"
#include "runner/runner_globals.h"

namespace {
constexpr StateRange kSceneNumbers = {0, kHighestSceneNumber};
constexpr StateRange kRoutePositions = {0, kRouteLength - 1};
}  // namespace

// The per-player rows keep the first player's entry. Values that pick an entry of a table
// are kept within it: the player, the scene to resume at, the route positions, the guide,
// the last shoot-out and the clue set. The level is checked where it is applied.
const StateEntry kStateTable[] = {
    {kStateInt16, &PLAYERS, "PLAYERS"},
    {kStateInt16, &curPlayer, "PLAYER", {0, kMaxPlayers - 1, &playerCount}},
    {kStateInt16, &TOTAL_DIES, "TOTAL_DIES"},
    {kStateInt16, &GOT_TO, "GOT_TO", kSceneNumbers},
    {kStateInt16, &SB_GOT_TO, "SB_GOT_TO", kRoutePositions},
    {kStateInt16, &BB_GOT_TO, "BB_GOT_TO", kRoutePositions},
    {kStateInt16, &TP_GOT_TO, "TP_GOT_TO", kRoutePositions},
    {kStateInt16, &THIS_GUIDE, "THIS_GUIDE", {kNoGuide, kGuideCount - 1}},
    {kStateInt16, &DONE_GUIDE, "DONE_GUIDE"},
    {kStateInt16, &HAD_SKULL, "HAD_SKULL"},
    {kStateInt16, &SHOOT_OUT_CNT, "SHOOT_OUT_CNT"},
    {kStatePlayerInt16, &SHOOT_OUT_BITS, "SHOOT_OUT_BITS"},
    {kStatePlayerInt16, &LAST_SHOOT_OUT, "LAST_SHOOT_OUT", {-1, kMostShootouts - 1}},
    {kStateInt16, &START_LIVES, "START_LIVES"},
    {kStateInt16, &WAS_A_SHOOTOUT, "WAS_A_SHOOTOUT"},
    {kStateInt16, &SHOOTOUT_FROM_DIE, "SHOOTOUT_FROM_DIE"},
    {kStateInt16, &WHICH_PADRE, "WHICH_PADRE"},
    {kStateInt16, &WHICH_GATLINGUN, "WHICH_GATLINGUN", {0, kGatlingGunClues - 1}},
    {kStatePlayerInt16, &lives[0], "LIVES"},
    {kStatePlayerInt16, &score[0], "GAME_SCORE"},
    {kStatePlayerInt16, &weaponDown[0], "HOLSTER"},
    {kStateInt16, &IN_SHOOTOUT, "IN_SHOOTOUT"},
    {kStatePlayerInt16, &DIFFICULTY, "DIFFICULTY"},
    {kStateScene, &LAST_SCENE, "LAST_SCENE"},
    {kStateScene, &curScene, "CUR_SCENE"},
    {kStateScene, &queuedScene, "SUB_SCENE"},
    {kStateScene, &pendingScene, "RET_SCENE"},
    {kStateEnd, nullptr, nullptr},
};
