// The sign over a paused game's picture in the window: "PAUSED" on a black band across the
// picture's middle. Drawn on the window only, never on the game's frames or recordings.
#pragma once
#include <SDL.h>

#include "host/picture_layout.h"

namespace host {

void DrawPauseBanner(SDL_Surface* surface, const PictureLayout& layout);

}  // namespace host
