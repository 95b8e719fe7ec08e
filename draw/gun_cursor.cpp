#include "draw/gun_cursor.h"

#include "draw/cursor_constants.h"
#include "draw/cursor_pictures.h"
#include "draw/run_list.h"
#include "draw/screen.h"
#include "machine/pc.h"
#include "movie/movie_player.h"

int16_t gunInUse = 0;
int16_t cursorFrame = 0;
int16_t cursorDrawnFrame = 0;
int16_t cursorX = 0;
int16_t cursorY = 0;
int16_t recoilRunning = 0;
int16_t emptyTicks = 0;
int16_t bottomTicks = 0;
int16_t cursorForceSide = 0;
int16_t markSoundX = -1;
int16_t markSoundY = -1;
int16_t markerIndex = -1;

namespace {

// Sized for the hole picture's save; a hole too big for it is not drawn. Nothing ever draws
// it back: a hole stays until the film paints over it.
constexpr uint32_t kHoleSaveBytes = 87;
uint8_t holeSave[kHoleSaveBytes];

const uint8_t* Picture(int16_t frame) {
    return frame >= 0 && frame < kGunPictureSlots ? gunPictures[frame] : nullptr;
}

void PutBackground() {
    if (cursorSave) DrawRunList(cursorX, cursorY, cursorSave, kScreenSegment);
}

// Saves what the wanted picture covers at (x, y) and draws it. Without a picture the save
// is emptied, so that the next put-back does not repeat an old background.
void DrawPicture(int16_t x, int16_t y) {
    if (!cursorSave) return;
    const uint8_t* picture = Picture(cursorFrame);
    if (picture)
        SaveAndDrawRunList(x, y, picture, cursorSave, cursorSaveSize, kScreenSegment);
    else
        SetCursorSaveBuffer(cursorSave, cursorSaveSize);
}

bool HasMarkerPosition(int16_t level) { return level >= 0 && level < kMarkerLevels; }

}  // namespace

void MoveGunCursor(int16_t x, int16_t y) {
    if (MovieDrawing) return;
    cursorFrame = ChooseCursorPicture(x, y);
    PutBackground();
    DrawPicture(x, y);
    cursorDrawnFrame = cursorFrame;
    cursorX = x;
    cursorY = y;
}

void HideGunCursor() {
    if (!gunInUse) PutBackground();
}

void ShowGunCursor() {
    if (gunInUse) return;
    DrawPicture(cursorX, cursorY);
    cursorDrawnFrame = cursorFrame;
}

void RedrawGunCursor() {
    if (MovieDrawing || gunInUse) return;
    if (cursorDrawnFrame == cursorFrame) {
        // The film may have changed underneath.
        const uint8_t* picture = Picture(cursorFrame);
        if (picture && cursorSave) RefreshRunList(cursorX, cursorY, picture, cursorSave, kScreenSegment);
        return;
    }
    PutBackground();
    DrawPicture(cursorX, cursorY);
    cursorDrawnFrame = cursorFrame;
}

void CursorBeforeFrame(int16_t priming) {
    if (priming == 0 || cursorFrame > kCursorLastRecoil || gunInUse) return;
    machine::InterruptsOff off;
    HideGunCursor();
}

void CursorAfterFrame(int16_t priming) {
    if (gunInUse) return;
    machine::InterruptsOff off;
    if (priming != 0 && cursorFrame <= kCursorLastRecoil)
        ShowGunCursor();
    else
        RedrawGunCursor();
}

bool DrawBulletHole(int16_t x, int16_t y) {
    if (x < kMissMarkArea.minX || x > kMissMarkArea.maxX || y < kMissMarkArea.minY ||
        y > kMissMarkArea.maxY)
        return false;
    {
        machine::InterruptsOff off;
        HideGunCursor();
        if (holePicture)
            SaveAndDrawRunList(x, y, holePicture, holeSave, kHoleSaveBytes, kScreenSegment);
        ShowGunCursor();
    }
    recoilRunning = 1;
    return true;
}

void MissMark(int16_t x, int16_t y) {
    if (!DrawBulletHole(x, y)) return;
    // The runner redraws a mark to keep it on screen; only a new position sounds.
    if (x != markSoundX || y != markSoundY) {
        if (BlowCue) BlowCue();
        markSoundX = x;
        markSoundY = y;
    }
}

void ShowLevelMarker(int16_t level, int16_t erase) {
    if (markerIndex == level) return;
    uint16_t flags = machine::SaveFlags();
    if (erase) {
        machine::Cli();
        HideGunCursor();
        // Only a marker that stands at a level's position has a background to give back.
        if (markerSave && HasMarkerPosition(markerIndex)) {
            const MarkerPosition& old = kMarkerPositions[markerIndex];
            DrawRunList(old.x, old.y, markerSave, kScreenSegment);
        }
    }
    if (knifePicture && markerSave && HasMarkerPosition(level)) {
        const MarkerPosition& at = kMarkerPositions[level];
        SaveAndDrawRunList(at.x, at.y, knifePicture, markerSave, markerSaveSize, kScreenSegment);
    }
    if (erase) {
        ShowGunCursor();
        machine::RestoreFlags(flags);
    }
    markerIndex = level;
}
