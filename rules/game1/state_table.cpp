#include "rules/game_definition.h"

#include "rules/game1/game_vars.h"
#include "rules/state_file.h"
#include "runner/runner_globals.h"

namespace {
// A sign post index counts up from 0 and goes on past the last sign post.
constexpr StateRange kSignPostIndex = {0, INT16_MAX};
}  // namespace

// Values that pick an entry of a table are kept within it: the progress bits (they number
// the town scenes), the mine item that holds the clue and the sign post index. The level is
// checked where it is applied.
const StateEntry kStateTable[] = {
    {kStateInt16, &BEEN_TO, "BEEN_TO", {0, kAllProgress}},
    {kStateInt16, &GOT_INTO, "GOT_INTO"},
    {kStateInt16, &HAD_SKULL, "HAD_SKULL"},
    {kStateInt16, &BAD_MEN, "BAD_MEN"},
    {kStateInt16, &BAD_MEN_BITS, "BAD_MEN_BITS"},
    {kStateInt16, &PEOPLE_KILLED, "PEOPLE_KILLED"},
    {kStateInt16, &HIDE_OUT_FRONT, "HIDE_OUT_FRONT"},
    {kStateInt32, &DIFFICULTY, "DIFFICULTY"},
    {kStateInt32, &PRO_CLUE, "PRO_CLUE", {0, kMineItems - 1}},
    {kStateInt16, &GOT_CLUE, "GOT_CLUE"},
    {kStateInt16, &HAD_LANTERN, "HAD_LANTERN"},
    {kStateInt16, &MAP_POS, "MAP_POS", kSignPostIndex},
    {kStateInt16, &SHOOT_OUT_COUNT, "SHOOT_OUT_COUNT"},
    {kStateInt32, &MAP[0], "MAP_0"},
    {kStateInt32, &MAP[1], "MAP_1"},
    {kStateInt32, &MAP[2], "MAP_2"},
    {kStateInt16, &MAX_MAP_POS, "MAX_MAP_POS", kSignPostIndex},
    {kStateInt32, &BARTENDER_ALIVE, "BARTENDER_ALIVE"},
    {kStateInt32, &SHERIFF_CNT, "SHERIFF_CNT"},
    {kStateInt16, &IN_SHOOTOUT, "IN_SHOOTOUT"},
    {kStateScene, &curScene, "CUR_SCENE"},
    {kStateScene, &pendingScene, "RET_SCENE"},
    {kStateScene, &queuedScene, "SUB_SCENE"},
    {kStateEnd, nullptr, nullptr},
};
