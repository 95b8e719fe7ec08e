// The scene file with the op tables of the game the target links, read plain and scrambled.
#include "base/settings.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/program_run.h"
#include "fuzz/support/scene_records.h"
#include "script/scene_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("game.scn", fuzz::SplitInput(data, size, 1)[0]);
    for (int16_t scrambled : {0, 1}) {
        fuzz::ProgramRun run;
        fuzz::FreshPc pc;
        scrambledFiles = scrambled;
        run.Run([] { ParseSceneFile("game.scn"); });
        fuzz::ForgetSceneRecords();
    }
    return 0;
}
