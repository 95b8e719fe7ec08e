#include "shell/main_sequence.h"

#include <cstdio>
#include <cstdlib>

#include "base/game_texts.h"
#include "base/run_flags.h"
#include "base/settings.h"
#include "base/shutdown.h"
#include "draw/timer_tick.h"
#include "input/input_device.h"
#include "machine/trace.h"
#include "runner/assets.h"
#include "runner/runner_globals.h"
#include "runner/scene_loop.h"
#include "script/scene_parser.h"
#include "script/scene_records.h"
#include "shell/config_file.h"
#include "shell/options.h"

namespace {
bool exitHandlerRunning = false;

void ClearNames() {
    showRects = 0;
    sceneFileName[0] = '\0';
    pathPrefix[0] = '\0';
    bufferFileName = nullptr;
}

// The exit handler as registered: on_exit also hands over the status, so an exit that
// nobody announced (and so traced) still leaves its trace event.
void ExitHandlerWithStatus(int status, void*) {
    bool unannounced = exitState == kRunning;
    ExitHandler();
    if (unannounced) machine::Trace("exit %d", status);
}
}  // namespace

int ProgramMain(int argc, char** argv) {
    std::printf("%s\n%s\n", kGameTexts.titleLine, kGameTexts.bannerLine);
    ClearNames();
    ReadConfig();
    if (kGameTexts.readsCommandLine) ReadOptions(argc, argv);
    std::printf("Loading game, please wait...\n");
    std::fflush(stdout);
    ParseSceneFile(sceneFileName);
    HookTick();
    timerHooked = 1;
    LoadAssets(libraryFileName, bufferFileName);
    StartInputDevice();
    on_exit(ExitHandlerWithStatus, nullptr);
    if (deviceReady) RunScenes(startScene);

    // The undo runs whether or not the scene loop ran.
    UndoStartup(WayOut::kNormalEnd);
    exitState = kUndone;
    std::printf("Thank you for playing %s\n", kGameTexts.closingName);
    std::fflush(stdout);
    machine::Trace("exit %d", 0);
    return 0;
}

void ExitHandler() {
    if (exitState == kUndone) return;
    exitHandlerRunning = true;
    UndoStartup(WayOut::kExitHandler);
}

const char* PlayingSceneName() { return playingScene ? playingScene->name : nullptr; }

void ExitFromHost() {
    // The host may ask while an exit handler is already taking the game down (an exit
    // nobody announced still says kRunning): a second exit() from there would be undefined.
    if (exitState != kRunning || exitHandlerRunning) return;
    LeaveByMenu();
}
