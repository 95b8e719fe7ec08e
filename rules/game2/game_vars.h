// The second game's own variables (the shared ones are in rules/game_vars.h). The saved
// ones are rows of "state.gam"; the leg and death-scene bookkeeping is not saved.
#pragma once
#include <cstdint>

#include "rules/game_vars.h"
#include "script/scene_records.h"

// Guides of THIS_GUIDE, and their DONE_GUIDE bits.
enum : int16_t { kNoGuide = -1, kGuideBeaver = 0, kGuideBonnie = 1, kGuideProfessor = 2 };
enum : int16_t { kDoneBeaver = 0x1, kDoneBonnie = 0x2, kDoneProfessor = 0x4 };

extern int16_t PLAYERS;            // player mode; 1 after every new game
extern int16_t TOTAL_DIES;         // deaths in this game
extern int16_t GOT_TO;             // number of the scene to resume the current leg at
extern int16_t SB_GOT_TO;          // position on Beaver's route
extern int16_t BB_GOT_TO;          // position on Bonnie's route
extern int16_t TP_GOT_TO;          // position on the Professor's route
extern int16_t THIS_GUIDE;
extern int16_t DONE_GUIDE;
extern int16_t SHOOT_OUT_CNT;      // counter toward the next shoot-out scene
extern int16_t SHOOT_OUT_BITS;     // PickFresh bit set of the shoot-out scenes
extern int16_t LAST_SHOOT_OUT;     // index of the last shoot-out scene picked
extern int16_t START_LIVES;
extern int16_t WAS_A_SHOOTOUT;     // the next guide step stays on the same route position
extern int16_t SHOOTOUT_FROM_DIE;  // the shoot-out in progress was entered after a death
extern int16_t WHICH_PADRE;        // padre stage 0 to 2
extern int16_t WHICH_GATLINGUN;    // which gatling gun clue set (0 to 2)
extern Scene* LAST_SCENE;          // checkpoint for continuing after game over

// Not saved.
extern int16_t legCount;   // scenes played in the current random leg
extern int16_t legBits;    // PickFresh bit set of the leg (and of the gatling gun picks)
extern int16_t deathBits;  // PickFresh bit set of the death scenes
