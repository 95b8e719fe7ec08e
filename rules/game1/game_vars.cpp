#include "rules/game1/game_vars.h"

#include "rules/game_definition.h"
#include "runner/runner_globals.h"

int16_t BEEN_TO = 0;
int16_t GOT_INTO = 0;
int16_t BAD_MEN = 0;
int16_t BAD_MEN_BITS = 0;
int16_t PEOPLE_KILLED = 0;
int16_t HIDE_OUT_FRONT = 0;
int32_t PRO_CLUE = 0;
int16_t GOT_CLUE = 0;
int16_t HAD_LANTERN = 0;
int16_t MAP_POS = 0;
int16_t SHOOT_OUT_COUNT = 0;
int32_t MAP[kSignPosts] = {};
int16_t MAX_MAP_POS = 0;
int32_t BARTENDER_ALIVE = 0;
int32_t SHERIFF_CNT = 0;

int16_t bottleCount = 0;
int16_t bottleBits = 0;

// The sign-post ways, the bartender and the current scene live on into the new game; the
// difficulty reads 1 again while the scenes stay scaled for the level last chosen.
void ResetGameVars() {
    BEEN_TO = 0;
    GOT_INTO = 0;
    HAD_SKULL = 0;
    BAD_MEN = 0;
    BAD_MEN_BITS = 0;
    PEOPLE_KILLED = 0;
    HIDE_OUT_FRONT = 0;
    DIFFICULTY = 1;
    PRO_CLUE = 0;
    GOT_CLUE = 0;
    HAD_LANTERN = 0;
    MAP_POS = 0;
    SHOOT_OUT_COUNT = 0;
    MAX_MAP_POS = 0;
    SHERIFF_CNT = 0;
    IN_SHOOTOUT = 0;
    pendingScene = nullptr;
    queuedScene = nullptr;
    bottleCount = 0;
    bottleBits = 0;
}
