// The ops both games offer under the same name: the defaults of every op kind, the pause,
// fade and pre-read ops, the skip, the shoot-out, reload, bullet holes and the skull.
#pragma once
#include <cstdint>

#include "script/scene_records.h"

// Clock units (MovieClock) per unit of a scene's pause length.
constexpr uint32_t kPauseUnit = 37119;

extern uint32_t shootoutFrom;  // first frame at which the player may draw
extern uint32_t shootoutTo;    // frame by which the draw must have happened
extern int16_t holsterShown;   // second game: the shoot-out picture stands in the panel

// PTRFB
int16_t PtrfbBulletHole(Zone* zone, ShotPos* shot);
int16_t PtrfbSkull(Zone* zone, ShotPos* shot);
int16_t PtrfbNothing(Zone* zone, ShotPos* shot);
// RECTHIT
int16_t RecthitNewScene(NZone* rect, ShotPos* shot);
int16_t RecthitSkull(NZone* rect, ShotPos* shot);
// PREOP
int16_t PreopDefault(Scene* scene);
int16_t PreopPause(Scene* scene);
int16_t PreopShootout(Scene* scene);
int16_t PreopDrawShootout(Scene* scene);
int16_t PreopFadeIn(Scene* scene);
int16_t PreopPauseFadeIn(Scene* scene);
int16_t PreopPreread(Scene* scene);
int16_t PreopPausePreread(Scene* scene);
int16_t PreopDrawRectFadeIn(Scene* scene);
// SHOWMSG and INSOP
int16_t FrameNothing(Scene* scene, uint32_t frame);
int16_t InsopPause(Scene* scene, uint32_t frame);
int16_t InsopStartGame(Scene* scene, uint32_t frame);
int16_t InsopDoShootout(Scene* scene, uint32_t frame);
int16_t InsopShootPast(Scene* scene, uint32_t frame);
int16_t InsopShootPastPause(Scene* scene, uint32_t frame);
// WEPDWN
int16_t WepdwnReload(Scene* scene, int16_t player);
// SCNSCR
int16_t ScnscrDefault(Scene* scene);
// NXTSCN
int16_t NxtscnDefault(Scene* scene);
int16_t NxtscnDrawGun(Scene* scene);

// Second game, after a saved game is loaded: takes away a shoot-out picture whose shoot-out
// is no longer armed.
void TakeAwayStaleShootout();
