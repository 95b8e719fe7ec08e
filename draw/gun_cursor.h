// The game's own gun cursor over the film: it follows the aim, changes shape by screen
// region, recoils after a shot, shows an empty gun and a reload, and keeps out of the way
// while a film frame is decoded. Also the bullet hole of a shot and the difficulty marker.
//
// The variables are shared with the timer tick and the mouse handler; main-loop code changes
// them, and draws where the cursor may stand, only with interrupts disabled.
#pragma once
#include <cstdint>

// Cursor pictures (frames of "gun.ani").
enum CursorPicture : int16_t {
    kCursorPlain = 0,
    kCursorLastRecoil = 5,  // 1..5 animate the recoil
    kCursorBottom = 6,
    kCursorReloaded = 7,
    kCursorSide = 8,
    kCursorEmpty = 9,
    kCursorBottomLeft = 10,  // second game only
};

// The cursor's whole state, one value: `gunCursor = GunCursorState{}` starts it afresh.
struct GunCursorState {
    // Set while the printer-port gun is the device (the input layer chooses it): no gun
    // cursor is drawn then.
    int16_t gunInUse = 0;
    int16_t cursorFrame = 0;           // picture wanted
    int16_t cursorDrawnFrame = 0;      // picture last drawn
    int16_t cursorX = 0, cursorY = 0;  // where the cursor was last drawn
    int16_t recoilRunning = 0;         // the tick steps pictures 1 to 5
    int16_t emptyTicks = 0;            // ticks left showing the empty gun
    int16_t bottomTicks = 0;           // ticks left before the reloaded picture turns plain
    int16_t cursorForceSide = 0;       // forces the side picture (while the menu is up)
    int16_t markSoundX = -1, markSoundY = -1;  // last bullet hole that played its sound
    int16_t markerIndex = -1;  // level the difficulty marker stands at, -1 for none
};
extern GunCursorState gunCursor;

// The aim moved; may run at interrupt time. Draws nothing while a frame is being decoded.
void MoveGunCursor(int16_t x, int16_t y);
// Puts the saved background back under the cursor.
void HideGunCursor();
// Saves the background and draws the wanted picture where the cursor stands.
void ShowGunCursor();
// Brings the cursor on screen up to date after a change of picture or of the film under it.
void RedrawGunCursor();

// The movie player's frame hooks; `priming` is 1 while a new movie shows its first frame.
void CursorBeforeFrame(int16_t priming);
void CursorAfterFrame(int16_t priming);

// A bullet hole at a shot position, with its sound when the position is new.
void MissMark(int16_t x, int16_t y);
// The hole alone, silent, and the recoil it starts; false where a shot leaves no hole.
bool DrawBulletHole(int16_t x, int16_t y);
// Moves the difficulty marker to a level; with erase 0 the old marker is left as it is.
void ShowLevelMarker(int16_t level, int16_t erase);
