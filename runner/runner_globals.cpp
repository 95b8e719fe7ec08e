/*
 * Defines the run's shared state with its start values: no scene, one player, zeroed counters.
 */
#include "runner/runner_globals.h"

Scene* curScene = nullptr;
Scene* playingScene = nullptr;
Scene* pendingScene = nullptr;
Scene* queuedScene = nullptr;

uint32_t curFrame = 0;
int32_t framesShown = 0;
int32_t timeLeft = 0;

int16_t playerCount = 1;
int16_t curPlayer = 0;
int16_t weaponDown[kMaxPlayers] = {};
int16_t ammo[kMaxPlayers] = {};
int16_t lives[kMaxPlayers] = {};
// ShowScore still draws a starting 0, because shownScore begins at -1.
int16_t score[kMaxPlayers] = {};
int16_t shotFired = 0;

uint32_t missHoldUntil = 0;
ShotPos lastMiss = {};

uint16_t sceneEntryFlags = 0;
uint16_t movieOpenFlags = 0;

uint16_t pauseActive = 0;
// MenuLoop adds the menu's open time: 5000 becomes 5300 after 300 ticks.
uint32_t pauseTime = 0;
int16_t frameHold = 0;
