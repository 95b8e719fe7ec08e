// Where each game lets a shot leave a hole and where its difficulty marker stands; each game
// defines the values (rules/game_definition.h).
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
