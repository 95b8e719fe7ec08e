#include "runner/scene_loop.h"

// Placeholders until the scene loop is wired in.
void RunScenes(Scene*) {}
int16_t NextFrameDefault(Scene*) { return 0; }
