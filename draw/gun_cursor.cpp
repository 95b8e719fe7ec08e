#include "draw/gun_cursor.h"

#include "draw/cursor_constants.h"
#include "draw/cursor_pictures.h"
#include "draw/run_list.h"
#include "draw/screen.h"
#include "machine/pc.h"
#include "movie/movie_player.h"

GunCursorState gunCursor;

namespace {

// Sized for the hole picture's save; a hole too big for it is not drawn. Nothing ever draws
// it back: a hole stays until the film paints over it.
constexpr uint32_t kHoleSaveBytes = 87;
uint8_t holeSave[kHoleSaveBytes];

const uint8_t* Picture(int16_t frame) {
    return frame >= 0 && frame < kGunPictureSlots ? gunPictures[frame] : nullptr;
}

void PutBackground() {
    if (cursorSave) DrawRunList(gunCursor.cursorX, gunCursor.cursorY, cursorSave, kScreenSegment);
}

// Saves what the wanted picture covers at (x, y) and draws it. Without a picture the save
// is emptied, so that the next put-back does not repeat an old background.
void DrawPicture(int16_t x, int16_t y) {
    if (!cursorSave) return;
    const uint8_t* picture = Picture(gunCursor.cursorFrame);
    if (picture)
        SaveAndDrawRunList(x, y, picture, cursorSave, cursorSaveSize, kScreenSegment);
    else
        SetCursorSaveBuffer(cursorSave, cursorSaveSize);
}

bool HasMarkerPosition(int16_t level) { return level >= 0 && level < kMarkerLevels; }

}  // namespace

void MoveGunCursor(int16_t x, int16_t y) {
    if (MovieDrawing) return;
    gunCursor.cursorFrame = ChooseCursorPicture(x, y);
    PutBackground();
    DrawPicture(x, y);
    gunCursor.cursorDrawnFrame = gunCursor.cursorFrame;
    gunCursor.cursorX = x;
    gunCursor.cursorY = y;
}

void HideGunCursor() {
    if (!gunCursor.gunInUse) PutBackground();
}

void ShowGunCursor() {
    if (gunCursor.gunInUse) return;
    DrawPicture(gunCursor.cursorX, gunCursor.cursorY);
    gunCursor.cursorDrawnFrame = gunCursor.cursorFrame;
}

void RedrawGunCursor() {
    if (MovieDrawing || gunCursor.gunInUse) return;
    if (gunCursor.cursorDrawnFrame == gunCursor.cursorFrame) {
        // The film may have changed underneath.
        const uint8_t* picture = Picture(gunCursor.cursorFrame);
        if (picture && cursorSave)
            RefreshRunList(gunCursor.cursorX, gunCursor.cursorY, picture, cursorSave,
                           kScreenSegment);
        return;
    }
    PutBackground();
    DrawPicture(gunCursor.cursorX, gunCursor.cursorY);
    gunCursor.cursorDrawnFrame = gunCursor.cursorFrame;
}

void CursorBeforeFrame(int16_t priming) {
    if (priming == 0 || gunCursor.cursorFrame > kCursorLastRecoil || gunCursor.gunInUse) return;
    machine::InterruptsOff off;
    HideGunCursor();
}

void CursorAfterFrame(int16_t priming) {
    if (gunCursor.gunInUse) return;
    machine::InterruptsOff off;
    if (priming != 0 && gunCursor.cursorFrame <= kCursorLastRecoil)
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
    gunCursor.recoilRunning = 1;
    return true;
}

void MissMark(int16_t x, int16_t y) {
    if (!DrawBulletHole(x, y)) return;
    // The runner redraws a mark to keep it on screen; only a new position sounds.
    if (x != gunCursor.markSoundX || y != gunCursor.markSoundY) {
        if (BlowCue) BlowCue();
        gunCursor.markSoundX = x;
        gunCursor.markSoundY = y;
    }
}

void ShowLevelMarker(int16_t level, int16_t erase) {
    if (gunCursor.markerIndex == level) return;
    uint16_t flags = machine::SaveFlags();
    if (erase) {
        machine::Cli();
        HideGunCursor();
        // Only a marker that stands at a level's position has a background to give back.
        if (markerSave && HasMarkerPosition(gunCursor.markerIndex)) {
            const MarkerPosition& old = kMarkerPositions[gunCursor.markerIndex];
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
    gunCursor.markerIndex = level;
}
