// The scene file as scenecheck reads it, with the op tables of the game the target links:
// every fault noted and the reading going on after it, then the checks of what was read.
// Read plain only: unscrambling is the token reader's first step, which the scene targets
// cover, and a scrambled reading of any other bytes is a fault at every token.
#include "base/settings.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/program_run.h"
#include "fuzz/support/scene_records.h"
#include "tools/check/scene_check.h"
#include "tools/check/scene_graph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("game.scn", fuzz::SplitInput(data, size, 1)[0]);
    // Made once for the process, outside the run, whose blocks are given back at its end.
    GameRuleScenes();
    {
        fuzz::ProgramRun run;
        fuzz::FreshPc pc;
        scrambledFiles = 0;
        run.Run([] {
            Findings findings;
            SceneFileModel model;
            CheckSceneFile("game.scn", "game.scn", findings, model);
        });
        fuzz::ForgetSceneRecords();
    }
    return 0;
}
