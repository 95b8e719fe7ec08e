#include "rules/standard_ops.h"

// Placeholders until the standard ops are wired in.
int16_t PtrfbBulletHole(Zone*, ShotPos*) { return 0; }
int16_t PtrfbSkull(Zone*, ShotPos*) { return 0; }
int16_t PtrfbNothing(Zone*, ShotPos*) { return 0; }
int16_t RecthitNewScene(NZone*, ShotPos*) { return 0; }
int16_t RecthitSkull(NZone*, ShotPos*) { return 0; }
int16_t PreopDefault(Scene*) { return 0; }
int16_t PreopPause(Scene*) { return 0; }
int16_t PreopShootout(Scene*) { return 0; }
int16_t PreopDrawShootout(Scene*) { return 0; }
int16_t PreopFadeIn(Scene*) { return 0; }
int16_t PreopPauseFadeIn(Scene*) { return 0; }
int16_t PreopPreread(Scene*) { return 0; }
int16_t PreopPausePreread(Scene*) { return 0; }
int16_t PreopDrawRectFadeIn(Scene*) { return 0; }
int16_t FrameNothing(Scene*, uint32_t) { return 0; }
int16_t InsopPause(Scene*, uint32_t) { return 0; }
int16_t InsopStartGame(Scene*, uint32_t) { return 0; }
int16_t InsopDoShootout(Scene*, uint32_t) { return 0; }
int16_t InsopShootPast(Scene*, uint32_t) { return 0; }
int16_t InsopShootPastPause(Scene*, uint32_t) { return 0; }
int16_t WepdwnReload(Scene*, int16_t) { return 0; }
int16_t ScnscrDefault(Scene*) { return 0; }
int16_t NxtscnDefault(Scene*) { return 0; }
int16_t NxtscnDrawGun(Scene*) { return 0; }
