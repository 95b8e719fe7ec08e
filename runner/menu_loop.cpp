#include "runner/menu_loop.h"

#include "draw/gun_cursor.h"
#include "draw/swap_window.h"
#include "machine/pc.h"
#include "machine/trace.h"
#include "movie/movie_player.h"
#include "movie/playback_clock.h"
#include "runner/runner_globals.h"
#include "runner/runner_rules.h"
#include "runner/shots.h"

Zone* globalZone = nullptr;
int16_t menuActive = 0;
uint8_t* oldscrn = nullptr;
uint32_t oldscrnSize = 0;

namespace {

// Exchanges the movie window with the menu picture, with the cursor off the screen so that
// its save-under never mixes the two.
void SwapMenuPicture() {
    machine::InterruptsOff off;
    HideGunCursor();
    if (oldscrn) SwapWindow(oldscrn, oldscrnSize);
    ShowGunCursor();
}

void HandleMenuShot(const ShotPos& shot) {
    ShotPos at = shot;
    NZone* rect = FindRect(&SubMenu, &at);
    machine::Trace("shot %d %d %s", at.x, at.y, rect ? "menu" : "miss");
    if (!rect) return;
    globalZone->ptrfb(&SubMenu, &at);
    rect->recthit(rect, &at);
}

}  // namespace

void MenuLoop() {
    MovieCall(kMoviePause, nullptr, kRunnerRules.windowX, kRunnerRules.windowBottom,
              &framesShown, &timeLeft, 0);
    uint32_t openedAt = MovieClock();
    SwapMenuPicture();
    machine::Trace("menu open");

    menuActive = 1;
    while (menuActive == 1) {
        ShotPos shot;
        if (ReadShot(0, &shot)) HandleMenuShot(shot);
        // The trigger is set at interrupt time: let the machine take its interrupts.
        machine::Idle();
    }

    SwapMenuPicture();
    machine::Trace("menu close");
    if (pauseActive) pauseTime += MovieClock() - openedAt;
}
