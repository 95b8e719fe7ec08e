// The "backgrnd.vga" picture: its palette part and its rows drawn on the screen.
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/program_run.h"
#include "runner/asset_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("backgrnd.vga", fuzz::SplitInput(data, size, 1)[0]);
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    run.Run([] { LoadBackground("backgrnd.vga"); });
    return 0;
}
