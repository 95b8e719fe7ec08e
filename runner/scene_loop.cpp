#include "runner/scene_loop.h"

#include <algorithm>
#include <cstdio>

#include "base/fatal.h"
#include "base/settings.h"
#include "draw/gun_cursor.h"
#include "draw/screen.h"
#include "draw/text.h"
#include "input/input_device.h"
#include "machine/libc/rand.h"
#include "machine/pc.h"
#include "machine/trace.h"
#include "movie/movie_player.h"
#include "runner/menu_loop.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"
#include "runner/runner_rules.h"
#include "runner/shots.h"
#include "runner/sound_cues.h"

namespace {

constexpr uint32_t kMissHoldFrames = 13;  // the gun's miss mark stays this many frame numbers
constexpr int16_t kNewGameAmmo = 6;
constexpr int16_t kNewGameLives = 3;

void EnterScene() {
    curScene->preop(curScene);
    // PREOP may have chosen another scene: that one opens without its own PREOP.
    playingScene = curScene;
    missHoldUntil = 0;
    SetFrame(curScene);
    shotFired = 0;
}

void MarkHeldMiss() {
    if (curFrame < missHoldUntil) MissMark(lastMiss.x, lastMiss.y);
}

// A new press of the player's trigger: first the built-in menu zone, which costs nothing,
// then, while there is ammunition, the scene's zones live at this frame.
void HandleShot(int16_t player, ShotPos& shot) {
    if (NZone* rect = FindRect(globalZone, &shot)) {
        machine::Trace("shot %d %d menu", shot.x, shot.y);
        globalZone->ptrfb(globalZone, &shot);
        rect->recthit(rect, &shot);
        return;
    }
    if (ammo[player] <= 0) {
        machine::Trace("shot %d %d empty", shot.x, shot.y);
        EmptyClick();
        return;
    }
    --ammo[player];
    ShowCounters();
    Zone* zone = nullptr;
    if (NZone* rect = FindZoneRect(curScene->zones, curFrame, &zone, &shot)) {
        machine::Trace("shot %d %d zone %s", shot.x, shot.y, zone->name);
        zone->ptrfb(zone, &shot);
        rect->recthit(rect, &shot);
        return;
    }
    machine::Trace("shot %d %d miss", shot.x, shot.y);
    MissMark(shot.x, shot.y);
    lastMiss = shot;
    if (gunCursor.gunInUse) missHoldUntil = curFrame + kMissHoldFrames;
}

// Each player's turn. The loop keeps its own count, so a load or an op that sets curPlayer
// during a turn cannot carry it past the per-player arrays; afterwards curPlayer names the
// last player that took a turn, whom the next pass's INSOP ops act on.
void PlayerPass() {
    const int16_t players = std::clamp<int16_t>(playerCount, 0, kMaxPlayers);
    for (int16_t player = 0; player < players; ++player) {
        curPlayer = player;
        weaponDown[player] = ReadWeaponDown(player);
        if (weaponDown[player] == 1) curScene->wepdwn(curScene, player);
        ShotPos shot;
        if (ReadShot(player, &shot) && weaponDown[player] == 0) HandleShot(player, shot);
        curPlayer = player;
    }
}

void EndScene() {
    missHoldUntil = 0;
    curPlayer = 0;
    pauseActive = 0;
    pauseTime = 0;
}

void ChooseNextScene() {
    if (pendingScene) {
        curScene = pendingScene;
        pendingScene = nullptr;
        sceneEntryFlags = 3;
    }
    if (queuedScene) {
        pendingScene = queuedScene;
        queuedScene = nullptr;
        sceneEntryFlags = 3;
    }
    if (curScene == playingScene) curScene->nxtscn(curScene);
}

// The -r display: the scene's name and its first zone's rectangles.
void ShowSceneOutline(Scene* scene) {
    char label[96];
    std::snprintf(label, sizeof label, "%s   ", scene->name);
    DrawText(kRunnerRules.sceneNameX, kRunnerRules.sceneNameY, 4, label, 1, kScreenSegment);
    DrawZoneRects(scene->zones);
}

// The -r display between film frames: every zone's rectangles, and a key holds the film
// until the next key.
void ShowRectsAfterStep(Scene* scene) {
    for (Zone* zone = scene->zones; zone; zone = zone->next) {
        machine::Yield();  // a chain that leads back into itself must not stop the machine
        DrawZoneRects(zone);
    }
    if (!machine::KbHit()) return;
    machine::GetCh();
    MovieCall(kMoviePause, nullptr, kRunnerRules.windowX, kRunnerRules.windowBottom,
              &framesShown, &timeLeft, 0);
    while (!machine::KbHit()) machine::Idle();
    machine::GetCh();
}

}  // namespace

bool ScenePass() {
    if (playingScene != curScene) return false;
    if (SceneClock() >= curScene->lastFrame) return false;
    if (!kRunnerRules.missMarkAfterFrameOps) MarkHeldMiss();
    curScene->showmsg(curScene, curFrame);
    curScene->insop(curScene, curFrame);
    if (kRunnerRules.missMarkAfterFrameOps) MarkHeldMiss();
    PlayerPass();
    if (curScene == playingScene) curScene->nxtfrm(curScene);
    ShowScore();
    return true;
}

void RunScenes(Scene* first) {
    machine::Srand(machine::DosTime());
    NewGameCounters();
    curScene = first;
    while (curScene) {
        EnterScene();
        // A pass need not touch a device (a film that has ended with a frame step of 0):
        // the machine still comes in at every one.
        while (ScenePass()) machine::Yield();
        EndScene();
        ChooseNextScene();
    }
}

void SetFrame(Scene* scene) {
    char movieName[80];
    std::snprintf(movieName, sizeof movieName, "%s.mm", scene->name);
    movieOpenFlags |= sceneEntryFlags;
    int16_t status = MovieCall(kMovieOpen, movieName, kRunnerRules.windowX,
                               kRunnerRules.windowBottom, &framesShown, &timeLeft,
                               int16_t(movieOpenFlags));
    if (status != 0) {
        kRunnerRules.FormatOpenFailure(status, scene->name);
        FatalError(fatalMessage);
    }
    machine::Trace("scene %s", scene->name);
    movieOpenFlags = 0;
    sceneEntryFlags = 0;
    {
        machine::InterruptsOff off;
        RedrawGunCursor();
    }
    if (showRects) ShowSceneOutline(scene);
}

uint32_t SceneClock() {
    uint32_t step = uint32_t(MovieFrameStep);
    curFrame = step * uint32_t(framesShown) + curScene->firstFrame - step;
    return curFrame;
}

int16_t NextFrameDefault(Scene* scene) {
    if (pauseTime != 0 || frameHold != 0) return 0;
    if (MovieCall(kMovieStep, nullptr, kRunnerRules.windowX, kRunnerRules.windowBottom,
                  &framesShown, &timeLeft, 0) < 0) {
        // The film ended before the scene's last frame: the next pass ends the scene.
        framesShown = int32_t(scene->lastFrame - scene->firstFrame + 1);
        return -1;
    }
    if (showRects) ShowRectsAfterStep(scene);
    return 0;
}

void NewGameCounters() {
    ammo[0] = kNewGameAmmo;
    lives[0] = kNewGameLives;
    score[0] = 0;
    weaponDown[0] = 0;
    ShowCounters();
    queuedScene = nullptr;
}
