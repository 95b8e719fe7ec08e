// What the in-game menu's items do differently in each game; each game defines
// it.
#pragma once
#include "script/scene_records.h"

struct MenuRules {
    // The player has lives left, so continuing only closes the menu.
    bool (*HasLivesLeft)();
    // Continuing with lives left: anything besides closing the menu (may be null).
    void (*ContinueWithLivesLeft)();
    // Continuing after game over: where play goes on, with new counters.
    void (*ContinueAfterGameOver)();
    // A new game whose start scene is missing: fatal, with the game's message.
    void (*StartSceneMissing)(const char* name);
    // A new game takes the shoot-out picture away through the DRAWGUN op of the scene being
    // left (true) or of the scene it starts at (false, after making that one current).
    bool cleanUpSceneLeft;
    // After a load: anything that a restored game leaves stale on the screen (may be null).
    void (*AfterLoad)();
};

// What the in-game menu's items do when the player continues, starts again or loads.
extern const MenuRules kMenuRules;
