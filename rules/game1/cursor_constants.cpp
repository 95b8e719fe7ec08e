#include "rules/game_definition.h"

#include <cstdint>

#include "rules/gun_cursor.h"

// The left strip and the bottom panel are no part of the film.
const MarkArea kMissMarkArea = {59, INT16_MAX, INT16_MIN, 166};

const MarkerPosition kMarkerPositions[kMarkerLevels] = {{0, 0}, {77, 67}, {78, 102}, {79, 128}};

int16_t ChooseCursorPicture(int16_t x, int16_t y) {
    if (x < 59 || cursorForceSide) return kCursorSide;
    if (y > 166) return bottomTicks != 0 ? kCursorReloaded : kCursorBottom;
    if (cursorFrame > kCursorLastRecoil) return kCursorPlain;
    return cursorFrame;  // a running recoil goes on
}
