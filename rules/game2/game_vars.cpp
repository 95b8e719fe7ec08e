/*
 * Holds the second game's story state and sets it back for a new game. The scene ops share these
 * globals: guide and shoot-out ops move them forward, and checkpoint ops note where play resumes.
 * NxtscnCallAttract runs the reset before it goes to the attract scene.
 */
#include "rules/game2/game_vars.h"

#include "machine/libc/rand.h"
#include "rules/game_definition.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"

int16_t PLAYERS = 0;
int16_t TOTAL_DIES = 0;
int16_t GOT_TO = 0;
int16_t SB_GOT_TO = 0;
int16_t BB_GOT_TO = 0;
int16_t TP_GOT_TO = 0;
int16_t THIS_GUIDE = 0;
int16_t DONE_GUIDE = 0;
int16_t SHOOT_OUT_CNT = 0;
int16_t SHOOT_OUT_BITS = 0;
int16_t LAST_SHOOT_OUT = 0;
int16_t START_LIVES = 3;
int16_t WAS_A_SHOOTOUT = 0;
int16_t SHOOTOUT_FROM_DIE = 0;
int16_t WHICH_PADRE = 0;
int16_t WHICH_GATLINGUN = 0;
Scene* LAST_SCENE = nullptr;

int16_t legCount = 0;
int16_t legBits = 0;
int16_t deathBits = 0;

namespace {
constexpr int16_t kFirstSceneNumber = 34;  // where a new game's first leg resumes
constexpr int16_t kGatlingSets = 3;
}  // namespace

// The shoot-out bit set, the player, the holster and the difficulty live on into the new
// game.
void ResetGameVars() {
    pendingScene = nullptr;
    queuedScene = nullptr;
    LAST_SCENE = nullptr;
    lives[0] = 3;
    ammo[0] = 6;
    score[0] = 0;
    WHICH_PADRE = 0;
    WHICH_GATLINGUN = int16_t(machine::Rand() % kGatlingSets);
    GOT_TO = kFirstSceneNumber;
    // -1 matches no table index, so the next PickShootout rules out no scene as a repeat.
    LAST_SHOOT_OUT = -1;
    SB_GOT_TO = 0;
    BB_GOT_TO = 0;
    TP_GOT_TO = 0;
    SHOOTOUT_FROM_DIE = 0;
    WAS_A_SHOOTOUT = 0;
    SHOOT_OUT_CNT = 0;
    PLAYERS = 1;
    // A negative guide makes NxtscnSelectGuide draw one at random.
    THIS_GUIDE = kNoGuide;
    DONE_GUIDE = 0;
    TOTAL_DIES = 0;
    HAD_SKULL = 0;
    IN_SHOOTOUT = 0;
    ShowCounters();
}
