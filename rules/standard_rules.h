// What the ops both games share do differently in each game; each game defines it
//.
#pragma once
#include <cstdint>

#include "script/scene_records.h"

struct StandardRules {
    // The Scene a town placeholder stands for, or null when `scene` is none; null when the
    // game has no placeholder.
    Scene* (*TownFor)(const Scene* scene);
    // SHOOTPAST does nothing once the player has no lives left.
    bool shootPastNeedsLives;
    // SHOOTPAST opens a scene it takes from a pending slot as the runner does (flags 3).
    bool shootPastOpensAsPending;
    // Movie-open flags the shoot-out arming ops set: PRESHOOTOUT, and DRSHOOTOUT or
    // PREDRSHOOTOUT.
    uint16_t shootoutOpenFlags;
    uint16_t drawShootoutOpenFlags;
    // Before the draw frame the gun is kept empty.
    bool emptyGunBeforeDraw;
    // The shoot-out picture is noted as shown (holsterShown) until it is taken away.
    bool notesHolsterShown;
    // Where the shoot-out pictures stand in the panel.
    int16_t shootoutX;
    int16_t shootoutY;
    // Shots a reload fills the gun up to.
    int16_t (*FullLoad)();
    // The skull's prize for the player who shot it.
    void (*SkullPrize)(int16_t player);
};

// How the ops both games share behave in this game (SHOOTPAST, shoot-outs, reloads).
extern const StandardRules kStandardRules;
