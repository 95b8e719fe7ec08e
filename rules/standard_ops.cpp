/*
 * Carries out the ops that scenes bind to hits, entry, frames, reloads and endings, with
 * kStandardRules settling where the games differ. An op changes the scene by writing curScene. A
 * shoot-out spans several ops: arming empties the guns, sets IN_SHOOTOUT and saves the panel under
 * the picture; reloads are refused until InsopDoShootout clears the flag at shootoutFrom;
 * NxtscnDrawGun then puts the panel back. A pause needs PreopPause on entry to reset the state
 * that InsopPause works from on each frame.
 */
#include "rules/standard_ops.h"

#include <cstdio>

#include "draw/gun_cursor.h"
#include "draw/run_list.h"
#include "draw/screen.h"
#include "machine/pc.h"
#include "movie/movie_player.h"
#include "movie/playback_clock.h"
#include "rules/game_vars.h"
#include "rules/standard_rules.h"
#include "runner/op_assets.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"
#include "runner/runner_rules.h"
#include "runner/sound_cues.h"

uint32_t shootoutFrom = 0;
uint32_t shootoutTo = 0;
int16_t holsterShown = 0;

// Entry 0 is drawn when the shoot-out is armed, entry 1 when the draw becomes allowed.
const uint8_t* shootoutPictures[2] = {};
uint8_t* shootoutSave = nullptr;
uint32_t shootoutSaveSize = 0;

namespace {

constexpr uint16_t kOpenFadeIn = 3;
constexpr uint16_t kOpenPreread = 1;

// The town placeholder: the scene it stands for becomes the scene to play.
void TownPlaceholderTest(const Scene* scene) {
    if (!kStandardRules.TownFor) return;
    if (Scene* town = kStandardRules.TownFor(scene)) curScene = town;
}

// Draws over the panel where the cursor may stand: the cursor goes off the screen meanwhile.
void DrawInPanel(const uint8_t* picture) {
    machine::InterruptsOff off;
    HideGunCursor();
    if (picture)
        DrawRunList(kStandardRules.shootoutX, kStandardRules.shootoutY, picture, kScreenSegment);
    ShowGunCursor();
}

// Whether the run list ends within `size` bytes. Until a shoot-out is armed, the save buffer
// holds the first bytes of the draw picture, which need not include its end.
bool RunListEndsWithin(const uint8_t* list, uint32_t size) {
    // Each run has a two-byte length, low byte first, two more bytes, then its data; a zero length
    // ends the list. A run of 5 at offset 0 puts the next at 9, and with a size of 10 no length
    // fits there, so the result is false.
    uint32_t at = 0;
    while (at + 2 <= size) {
        uint32_t length = uint32_t(list[at] | (list[at + 1] << 8));
        if (length == 0) return true;
        at += 4 + length;
    }
    return false;
}

// Puts back the panel area that the armed shoot-out's picture covered.
void RestoreShootoutPanel() {
    // DrawRunList is given no size, so the list's own end must lie inside the buffer.
    if (shootoutSave && RunListEndsWithin(shootoutSave, shootoutSaveSize))
        DrawInPanel(shootoutSave);
}

void ArmShootout(Scene* scene) {
    // A text that does not have the form keeps the bounds it does not give.
    if (scene->preopData.text) {
        long from = 0, to = 0;
        // "#120to180" sets both bounds; "#120" matches one number and moves only shootoutFrom.
        int matched = std::sscanf(scene->preopData.text, "#%ldto%ld", &from, &to);
        if (matched >= 1) shootoutFrom = uint32_t(from);
        if (matched >= 2) shootoutTo = uint32_t(to);
    }
    // Both guns start empty because InsopDoShootout takes a loaded gun as proof of a reload.
    ammo[1] = ammo[0] = 0;
    IN_SHOOTOUT = 1;
    ShowCounters();
    {
        machine::InterruptsOff off;
        HideGunCursor();
        if (shootoutPictures[0] && shootoutSave)
            SaveAndDrawRunList(kStandardRules.shootoutX, kStandardRules.shootoutY,
                               shootoutPictures[0], shootoutSave, shootoutSaveSize,
                               kScreenSegment);
        ShowGunCursor();
    }
    if (kStandardRules.notesHolsterShown) holsterShown = 1;
}

// Takes a scene from the first pending slot that holds one.
bool TakePendingSlot() {
    // pendingScene goes before queuedScene; when both are set, the queued one stays for a later
    // call.
    Scene** slot = pendingScene ? &pendingScene : queuedScene ? &queuedScene : nullptr;
    if (!slot) return false;
    curScene = *slot;
    *slot = nullptr;
    if (kStandardRules.shootPastOpensAsPending) sceneEntryFlags = 3;
    return true;
}

}  // namespace

int16_t PtrfbBulletHole(Zone*, ShotPos* shot) {
    MissMark(shot->x, shot->y);
    return 0;
}

int16_t PtrfbSkull(Zone*, ShotPos* shot) {
    DrawBulletHole(shot->x, shot->y);
    // Only the sound is chosen here; the prize and the setting of HAD_SKULL belong to
    // RecthitSkull.
    if (HAD_SKULL)
        PlayBlow();
    else
        PlaySkull();
    return 0;
}

int16_t PtrfbNothing(Zone*, ShotPos*) { return 0; }

int16_t RecthitNewScene(NZone* rect, ShotPos*) {
    score[0] = int16_t(score[0] + rect->value);
    curScene = rect->scene;
    return 0;
}

int16_t RecthitSkull(NZone*, ShotPos*) {
    if (HAD_SKULL) return 0;
    HAD_SKULL = 1;
    kStandardRules.SkullPrize(curPlayer);
    ShowCounters();
    return 0;
}

int16_t PreopDefault(Scene* scene) {
    TownPlaceholderTest(scene);
    return 0;
}

int16_t PreopPause(Scene* scene) {
    TownPlaceholderTest(scene);
    // Without this reset a pauseActive left at 1 would keep InsopPause from holding the film in
    // this scene.
    pauseActive = 0;
    pauseTime = 0;
    return 0;
}

int16_t PreopFadeIn(Scene* scene) {
    TownPlaceholderTest(scene);
    movieOpenFlags = kOpenFadeIn;
    return 0;
}

int16_t PreopPreread(Scene* scene) {
    TownPlaceholderTest(scene);
    movieOpenFlags = kOpenPreread;
    return 0;
}

int16_t PreopPauseFadeIn(Scene* scene) {
    PreopPause(scene);
    return PreopFadeIn(scene);
}

int16_t PreopPausePreread(Scene* scene) {
    PreopPause(scene);
    return PreopPreread(scene);
}

int16_t PreopDrawRectFadeIn(Scene* scene) {
    PreopDefault(scene);
    return PreopFadeIn(scene);
}

int16_t PreopShootout(Scene* scene) {
    ArmShootout(scene);
    // Zero flags in the rules leave movieOpenFlags as it was.
    if (kStandardRules.shootoutOpenFlags) movieOpenFlags = kStandardRules.shootoutOpenFlags;
    return 0;
}

int16_t PreopDrawShootout(Scene* scene) {
    ArmShootout(scene);
    if (kStandardRules.drawShootoutOpenFlags)
        movieOpenFlags = kStandardRules.drawShootoutOpenFlags;
    return 0;
}

int16_t FrameNothing(Scene*, uint32_t) { return 0; }

int16_t InsopPause(Scene* scene, uint32_t frame) {
    const uint32_t pauseFrame = uint32_t(scene->insopData.number);
    const int32_t length = scene->data[0].number;
    // pauseActive is set even when the film is already past the window, so the pause is tried once
    // per reset. With pauseFrame 100 and a MovieFrameStep of 4, frames 100 to 103 hold the film
    // and 104 does not.
    if (pauseActive == 0 && frame >= pauseFrame && length > 0) {
        // Only a frame within one movie frame of the pause frame holds the film: a scene
        // that is already past it plays on.
        if (frame <= pauseFrame + uint32_t(MovieFrameStep) - 1) {
            pauseTime = uint32_t(length) * kPauseUnit;
            MovieCall(kMoviePause, nullptr, kRunnerRules.windowX, kRunnerRules.windowBottom,
                      &framesShown, &timeLeft, 0);
            // Until here pauseTime is a duration; adding the clock makes it a deadline. A length
            // of 2 gives 74238 units, so at clock 1000 the pause ends once the clock passes 75238.
            pauseTime += MovieClock();
        }
        pauseActive = 1;
    }
    if (pauseTime != 0 && MovieClock() > pauseTime) pauseTime = 0;
    return 0;
}

int16_t InsopStartGame(Scene*, uint32_t) {
    frameHold = 0;
    return 0;
}

int16_t InsopDoShootout(Scene* scene, uint32_t frame) {
    if (frame < shootoutFrom) {
        if (kStandardRules.emptyGunBeforeDraw) ammo[0] = ammo[1] = 0;
        return 0;
    }
    // IN_SHOOTOUT is still 1 only on the first frame at or past shootoutFrom, so the second
    // picture is drawn once; clearing it lets WepdwnReload fill the gun.
    if (IN_SHOOTOUT == 1) DrawInPanel(shootoutPictures[1]);
    IN_SHOOTOUT = 0;
    // A player who reloaded in time leaves the scene at once.
    bool reloaded = ammo[0] != 0 || (ammo[1] != 0 && playerCount == 2);
    // The upper bound is exclusive: with bounds 120 and 180, a reload counts on frames 120 to 179.
    if (reloaded && frame < shootoutTo) scene->nxtscn(scene);
    return 0;
}

int16_t InsopShootPast(Scene* scene, uint32_t) {
    if (shotFired == 0) return 0;
    if (kStandardRules.shootPastNeedsLives && lives[0] <= 0) return 0;
    if (!TakePendingSlot()) scene->nxtscn(scene);
    return 0;
}

int16_t InsopShootPastPause(Scene* scene, uint32_t frame) {
    // The pause still runs for the scene passed in, even if the skip has just changed curScene.
    InsopShootPast(scene, frame);
    return InsopPause(scene, frame);
}

int16_t WepdwnReload(Scene*, int16_t player) {
    {
        machine::InterruptsOff off;
        gunCursor.bottomTicks = 9;
        gunCursor.cursorFrame = kCursorReloaded;
        RedrawGunCursor();
    }
    // The cursor has already shown the reload, but an armed shoot-out keeps the gun empty.
    if (IN_SHOOTOUT == 1) return 0;
    const int16_t fullLoad = kStandardRules.FullLoad();
    // A gun holding more than a full load keeps its extra shots.
    if (ammo[player] < fullLoad) {
        ammo[player] = fullLoad;
        ShowCounters();
    }
    return 0;
}

int16_t ScnscrDefault(Scene* scene) {
    if (scene->scnscrValue > 0) score[0] = int16_t(score[0] + scene->scnscrValue);
    return 0;
}

int16_t NxtscnDefault(Scene* scene) {
    // The plain successor is set first; the placeholder test then replaces it only when a town is
    // found.
    curScene = scene->next;
    TownPlaceholderTest(scene->next);
    return 0;
}

int16_t NxtscnDrawGun(Scene* scene) {
    RestoreShootoutPanel();
    return NxtscnDefault(scene);
}

void TakeAwayStaleShootout() {
    // The second game's saved state has no entry for holsterShown, so a load can bring IN_SHOOTOUT
    // back as 0 while the picture is still noted as shown.
    if (holsterShown != 1 || IN_SHOOTOUT != 0) return;
    RestoreShootoutPanel();
    holsterShown = 0;
}
