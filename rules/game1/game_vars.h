// The first game's own variables (the shared ones are in rules/game_vars.h). All but the
// bottle practice's are saved in "state.gam".
#pragma once
#include <cstdint>

#include "rules/game_vars.h"

// BEEN_TO bits: the parts of the game that are done.
enum : int16_t {
    kBeenSaloon = 0x1,
    kBeenStable = 0x2,
    kBeenBank = 0x4,
    kBeenOffice = 0x8,
    kBeenProspectorSaved = 0x10,
    kBeenMineMap = 0x20,
    kBeenSignPosts = 0x40,
    kBeenHideout = 0x80,
    kBeenFinalShootout = 0x100,
    kBeenTossFailed = 0x200,
    kAllProgress = 0x3FF,
};
// GOT_INTO bits: the buildings entered.
enum : int16_t {
    kIntoSaloon = 0x1,
    kIntoStable = 0x2,
    kIntoBank = 0x4,
    kIntoOffice = 0x8,
};

constexpr int kSignPosts = 3;
constexpr int kMineItems = 3;  // PRO_CLUE names one of them

extern int16_t BEEN_TO;
extern int16_t GOT_INTO;
extern int16_t BAD_MEN;         // outlaw scenes played in the current sequence
extern int16_t BAD_MEN_BITS;    // PickFresh bit set of the current outlaw sequence
extern int16_t PEOPLE_KILLED;   // innocents shot
extern int16_t HIDE_OUT_FRONT;  // which hideout approach leads on
extern int32_t PRO_CLUE;        // which mine item (0 to 2) holds the clue
extern int16_t GOT_CLUE;
extern int16_t HAD_LANTERN;
extern int16_t MAP_POS;                // index of the current sign post
extern int16_t SHOOT_OUT_COUNT;        // calls of PickTown; every fifth is a shoot-out
extern int32_t MAP[kSignPosts];        // "MAP_0" to "MAP_2": 1 left, -1 right, 0 either
extern int16_t MAX_MAP_POS;            // farthest sign post reached
extern int32_t BARTENDER_ALIVE;
extern int32_t SHERIFF_CNT;            // saved and reset, read by nothing else

// Bottle practice, not saved.
extern int16_t bottleCount;
extern int16_t bottleBits;
