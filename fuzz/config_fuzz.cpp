// The configuration file, plain or saying that the game's other files are scrambled.
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/program_run.h"
#include "rules/game_definition.h"
#include "shell/config_file.h"
#include "base/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile(kGameTexts.configFileName, fuzz::SplitInput(data, size, 1)[0]);
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    run.Run(ReadConfig);
    bufferFileName = nullptr;  // its copy went with the reader's blocks
    return 0;
}
