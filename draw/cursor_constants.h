// Where each game lets a shot leave a hole and where its difficulty marker stands; each game
// defines the values.
#pragma once
#include <cstdint>

// A shot leaves a hole only inside this area, edges included.
struct MarkArea {
    int16_t minX, maxX, minY, maxY;
};

// The knife marker's position by difficulty level 1..3; entry 0 is not used.
struct MarkerPosition {
    int16_t x, y;
};
constexpr int kMarkerLevels = 4;

// Where a shot may leave a bullet hole.
extern const MarkArea kMissMarkArea;
// Where the difficulty marker stands at each level.
extern const MarkerPosition kMarkerPositions[kMarkerLevels];
// The gun cursor's picture for an aim point: each game's screen has its own regions.
int16_t ChooseCursorPicture(int16_t x, int16_t y);
