// The counters and the score drawn over the film: only what changed is drawn again.
#pragma once
#include <cstdint>

extern int16_t shownLives;  // hat icons drawn as present
extern int16_t shownAmmo;   // bullet icons drawn as loaded
extern int16_t shownScore;  // -1 until the score is first drawn

// Redraws the hat and bullet icons that changed since the last call.
void ShowCounters();
// Redraws the score digits that changed since the last call.
void ShowScore();
