#include "rules/menu_ops.h"

#include "base/fatal.h"
#include "base/shutdown.h"
#include "draw/gun_cursor.h"
#include "machine/trace.h"
#include "rules/difficulty.h"
#include "rules/game_vars.h"
#include "rules/menu_rules.h"
#include "rules/standard_ops.h"
#include "rules/state_file.h"
#include "runner/menu_loop.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"
#include "runner/scene_loop.h"
#include "runner/sound_cues.h"
#include "script/scene_lookup.h"

namespace {

// Closes the menu; the shot that chose the item counts for nothing in the scene.
void CloseMenu() {
    menuActive = 0;
    shotFired = 0;
}

// A new game at `found`, the scene the game starts at.
void StartNewGame(Scene* found) {
    if (kMenuRules.cleanUpSceneLeft) {
        if (curScene && curScene->nxtscn == NxtscnDrawGun) NxtscnDrawGun(curScene);
        curScene = found;
    } else {
        curScene = found;
        if (found->nxtscn == NxtscnDrawGun) NxtscnDrawGun(found);
    }
    menuActive = 0;
    ResetGameVars();
    NewGameCounters();
    ShowCounters();
}

void ChooseLevel(int16_t level) {
    PlayLevelCue(level);
    SetDifficulty(level);
}

}  // namespace

int16_t RecthitShotMenu(NZone*, ShotPos*) {
    gunCursor.cursorForceSide = 1;
    MenuLoop();
    gunCursor.cursorForceSide = 0;
    return 0;
}

int16_t RecthitContMenu(NZone*, ShotPos*) {
    CloseMenu();
    if (!kMenuRules.HasLivesLeft()) {
        kMenuRules.ContinueAfterGameOver();
    } else if (kMenuRules.ContinueWithLivesLeft) {
        kMenuRules.ContinueWithLivesLeft();
    }
    return 0;
}

// The attract scene names the first scene of a game in its INSOP argument.
int16_t RecthitStartMenu(NZone*, ShotPos*) {
    CloseMenu();
    const char* name = startScene && startScene->insopData.text ? startScene->insopData.text : "";
    Scene* found = FindScene(name, sceneList);
    if (!found) kMenuRules.StartSceneMissing(name);
    StartNewGame(found);
    return 0;
}

int16_t RecthitStartBot(NZone*, ShotPos*) {
    CloseMenu();
    Scene* found = FindScene("SCENE7", sceneList);
    if (!found) FatalErrorFormat("Cannot find scene %s\n", "SCENE7");
    StartNewGame(found);
    return 0;
}

int16_t RecthitExitMenu(NZone*, ShotPos*) { LeaveByMenu(); }

// Saving and loading never fail visibly: the sound plays whatever became of the file.
int16_t RecthitSaveGame(NZone*, ShotPos*) {
    WriteState(kStateFileName);
    machine::Trace("save");
    PlaySaved();
    return 0;
}

int16_t RecthitLoadGame(NZone*, ShotPos*) {
    ReadState(kStateFileName);
    machine::Trace("load");
    PlayLoaded();
    if (kMenuRules.AfterLoad) kMenuRules.AfterLoad();
    return 0;
}

int16_t RecthitLevel1(NZone*, ShotPos*) {
    ChooseLevel(1);
    return 0;
}

int16_t RecthitLevel2(NZone*, ShotPos*) {
    ChooseLevel(2);
    return 0;
}

int16_t RecthitLevel3(NZone*, ShotPos*) {
    ChooseLevel(3);
    return 0;
}
