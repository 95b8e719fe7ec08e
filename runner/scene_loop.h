// The scene loop: plays scene after scene until no current scene is left.
#pragma once
#include <cstdint>

struct Scene;

void RunScenes(Scene* first);
// The NXTFRM DEFAULT op: advances the film.
int16_t NextFrameDefault(Scene* scene);
