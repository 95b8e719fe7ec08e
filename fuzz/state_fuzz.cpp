// The saved game of the game the target links, plain and scrambled, loaded as the in-game
// menu loads it: from the first player's turn of a scene pass, which then goes on with what
// the file set.
#include "base/settings.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/program_run.h"
#include "fuzz/support/scene_records.h"
#include "input/input_device.h"
#include "rules/game_vars.h"
#include "rules/menu_ops.h"
#include "rules/state_file.h"
#include "runner/runner_globals.h"
#include "runner/scene_loop.h"
#include "script/scene_parser.h"

namespace {

// The scenes a save may name (those of the sample games and of the tests' saves), the first
// one playing.
constexpr char kScenes[] =
    "SCENE scene1 1 100000 ;\nSCENE scene2 1 100 ;\nSCENE scene3 1 100 ;\n"
    "SCENE scene7 1 100 ;\nSCENE scene28 1 100 ;\nSCENE scen227a 1 100 ;\n"
    "START scene1\nEND\n";

bool loaded = false;

int16_t LoadOnFirstTrigger(int16_t*, int16_t*) {
    if (!loaded) {
        loaded = true;
        RecthitLoadGame(nullptr, nullptr);
    }
    return 0;
}

int16_t NoWeaponDown() { return 0; }

void PlayAPassAndLoad(int16_t scrambled) {
    scrambledFiles = 0;
    ParseSceneFile("game.scn");
    ResetGameVars();
    NewGameCounters();
    playerCount = 1;
    curPlayer = 0;
    curScene = playingScene = startScene;
    framesShown = 1;
    InputDevice.Trigger = LoadOnFirstTrigger;
    InputDevice.WeaponDown = NoWeaponDown;
    scrambledFiles = scrambled;
    loaded = false;
    ScenePass();
}

}  // namespace

// The scenes are the same for every input, and nothing a load does writes them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteGameFile("game.scn", kScenes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile(kStateFileName, fuzz::SplitInput(data, size, 1)[0]);
    for (int16_t scrambled : {0, 1}) {
        fuzz::ProgramRun run;
        fuzz::FreshPc pc;
        run.Run([=] { PlayAPassAndLoad(scrambled); });
        fuzz::ForgetSceneRecords();
    }
    return 0;
}
