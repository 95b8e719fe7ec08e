// The ops both games offer under the same name.
#pragma once
#include <cstdint>

#include "script/scene_records.h"

int16_t PtrfbBulletHole(Zone* zone, ShotPos* shot);
int16_t PtrfbSkull(Zone* zone, ShotPos* shot);
int16_t PtrfbNothing(Zone* zone, ShotPos* shot);
int16_t RecthitNewScene(NZone* rect, ShotPos* shot);
int16_t RecthitSkull(NZone* rect, ShotPos* shot);
int16_t PreopDefault(Scene* scene);
int16_t PreopPause(Scene* scene);
int16_t PreopShootout(Scene* scene);
int16_t PreopDrawShootout(Scene* scene);
int16_t PreopFadeIn(Scene* scene);
int16_t PreopPauseFadeIn(Scene* scene);
int16_t PreopPreread(Scene* scene);
int16_t PreopPausePreread(Scene* scene);
int16_t PreopDrawRectFadeIn(Scene* scene);
int16_t FrameNothing(Scene* scene, uint32_t frame);
int16_t InsopPause(Scene* scene, uint32_t frame);
int16_t InsopStartGame(Scene* scene, uint32_t frame);
int16_t InsopDoShootout(Scene* scene, uint32_t frame);
int16_t InsopShootPast(Scene* scene, uint32_t frame);
int16_t InsopShootPastPause(Scene* scene, uint32_t frame);
int16_t WepdwnReload(Scene* scene, int16_t player);
int16_t ScnscrDefault(Scene* scene);
int16_t NxtscnDefault(Scene* scene);
int16_t NxtscnDrawGun(Scene* scene);
