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

// Set while the printer-port gun is the device (the input layer chooses it): no gun cursor
// is drawn then.
extern int16_t gunInUse;

extern int16_t cursorFrame;       // picture wanted
extern int16_t cursorDrawnFrame;  // picture last drawn
extern int16_t cursorX, cursorY;  // where the cursor was last drawn
extern int16_t recoilRunning;     // the tick steps pictures 1 to 5
extern int16_t emptyTicks;        // ticks left showing the empty gun
extern int16_t bottomTicks;       // ticks left before the reloaded picture turns plain
extern int16_t cursorForceSide;   // forces the side picture (while the menu is up)
extern int16_t markSoundX, markSoundY;  // last bullet hole that played its sound
extern int16_t markerIndex;             // level the difficulty marker stands at, -1 for none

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
