// The scene file of a demo game, written from its scene rows.
#pragma once
#include <string>

#include "tools/demo/demo_film.h"
#include "tools/demo/demo_game.h"

// Each target becomes a zone of its own, live while it can be shot, chained in the row's
// order; a rectangle lies one pixel outside the target's picture, since a hit must fall
// strictly inside.
std::string DemoSceneFile(const DemoGame& game, const FilmWindow& window);
