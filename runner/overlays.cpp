#include "runner/overlays.h"

// Placeholders until the overlays are drawn from the loaded assets.
int16_t shownLives = 0;
int16_t shownAmmo = 0;
int16_t shownScore = -1;

void ShowCounters() {}
void ShowScore() {}
