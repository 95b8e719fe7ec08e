// The "backgrnd.vga" picture: its palette part and its rows drawn on the screen.
#include "fuzz/support/exit_trap.h"
#include "fuzz/support/fuzz_pc.h"
#include "machine/stdio.h"
#include "runner/asset_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("backgrnd.vga", fuzz::SplitInput(data, size, 1)[0]);
    fuzz::FreshPc pc;
    fuzz::RunAsProgram([] { LoadBackground("backgrnd.vga"); });
    machine::FcloseAll();
    return 0;
}
