#include "rules/game_definition.h"

#include "rules/gun_cursor.h"

const MarkArea kMissMarkArea = {14, 306, 5, 169};

const MarkerPosition kMarkerPositions[kMarkerLevels] = {{0, 0}, {250, 110}, {250, 142}, {250, 175}};

int16_t ChooseCursorPicture(int16_t x, int16_t y) {
    if (cursorForceSide) return kCursorSide;
    if (y >= 170) {
        // The bottom panel: the reload corner at the right has its own pictures.
        if (x >= 275) return bottomTicks != 0 ? kCursorReloaded : kCursorBottom;
        if (x <= 55) return kCursorBottomLeft;
        return kCursorPlain;
    }
    if (cursorFrame > kCursorLastRecoil) return kCursorPlain;
    return cursorFrame;  // a running recoil goes on
}
