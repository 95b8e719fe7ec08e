// The demo games' films, drawn from their scene rows, and where each target stands on the
// screen.
#pragma once
#include "tools/demo/demo_game.h"
#include "tools/film/movie_writer.h"
#include "tools/film/wav_sound.h"

// Where a game's program shows its films: the movie window on the 320 x 200 screen.
struct FilmWindow {
    int x, y, width, height;
    // The film's last rows are a strip that labels the menu icon and the reload corner and
    // holds the caption: the second game's pointer cannot leave the film for its panel.
    bool panelStrip = false;
};

// The strip's rows, at the bottom of the film.
constexpr int kPanelStripRows = 24;

struct Box {
    int x1, y1, x2, y2;  // corners included
};

struct Spot {
    int x, y;
};

// The screen pixel where the target stands: inside its picture, whatever its size.
Spot ScreenSpot(const DemoTarget& target, const FilmWindow& window);
// The target's picture in the film's half-size pixels.
Box TargetBox(const DemoTarget& target, const FilmWindow& window);
// The same box in screen pixels.
Box ScreenBox(const DemoTarget& target, const FilmWindow& window);

// The scene's movie stream, with `sound` (if any) as its track. Throws what the movie encoder
// throws.
Bytes DemoFilm(const DemoScene& scene, const FilmWindow& window, const WavSound* sound);
