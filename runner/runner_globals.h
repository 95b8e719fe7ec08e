// The scene loop's state that the ops read and change: the scene to play and the two pending
// slots, the film's position, and each player's counters. Ops steer the loop only through
// these. The per-player arrays have two entries, of which the games use entry 0.
#pragma once
#include <cstdint>

#include "script/scene_records.h"

constexpr int kMaxPlayers = 2;

extern Scene* curScene;      // the scene to play; an op changes scene here; null ends the game
extern Scene* playingScene;  // the scene whose movie is open
extern Scene* pendingScene;  // taken over when the running scene ends
extern Scene* queuedScene;   // moves into pendingScene when a scene ends

extern uint32_t curFrame;    // frame number of the running scene, recomputed every pass
extern int32_t framesShown;  // movie frames shown since the scene's movie was opened
extern int32_t timeLeft;     // playing time left in the movie, ms (written by the player)

extern int16_t playerCount;  // 1
extern int16_t curPlayer;    // player being handled; the last one after the player pass
extern int16_t weaponDown[kMaxPlayers];
extern int16_t ammo[kMaxPlayers];
extern int16_t lives[kMaxPlayers];
extern int16_t score[kMaxPlayers];
extern int16_t shotFired;  // the last trigger read registered a new press

extern uint32_t missHoldUntil;  // the miss mark is drawn again while curFrame is below it
extern ShotPos lastMiss;

// Movie-open flags (bit 0 preread, bit 1 fade in): ORed together at the next open, then
// cleared. The runner sets sceneEntryFlags to 3 when it takes a pending scene.
extern uint16_t sceneEntryFlags;
extern uint16_t movieOpenFlags;

// The timed pause: owned by the pause ops, cleared by the runner when a scene ends. While
// pauseTime is not 0 the film does not advance.
extern uint16_t pauseActive;
extern uint32_t pauseTime;
// Set by the shoot-out ops: while set, the film does not advance either.
extern int16_t frameHold;
