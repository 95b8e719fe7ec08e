// The scene loop: enters scene after scene, runs the scene's ops on every pass and advances
// its film, until no current scene is left.
#pragma once
#include <cstdint>

#include "script/scene_records.h"

// Plays from `first` until an op leaves curScene null.
void RunScenes(Scene* first);
// One pass over the playing scene: its per-frame ops, each player's weapon and shot, and the
// film's advance. False, having done nothing, once the scene is over (another scene chosen,
// or the film past its last frame).
bool ScenePass();
// Opens the scene's movie; fatal on failure.
void SetFrame(Scene* scene);
// Turns the player's count of shown frames into the scene's frame number; stores curFrame.
uint32_t SceneClock();
// The NXTFRM DEFAULT op: advances the film by one chunk unless a pause holds it.
int16_t NextFrameDefault(Scene* scene);
// A new game's counters: 6 shots, 3 lives, score 0, weapon up; forgets the queued scene.
void NewGameCounters();
