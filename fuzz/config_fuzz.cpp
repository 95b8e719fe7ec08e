// The configuration file, plain or saying that the game's other files are scrambled.
#include "base/game_texts.h"
#include "base/settings.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/program_run.h"
#include "shell/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile(kGameTexts.configFileName, fuzz::SplitInput(data, size, 1)[0]);
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    run.Run(ReadConfig);
    bufferFileName = nullptr;  // its copy went with the reader's blocks
    return 0;
}
