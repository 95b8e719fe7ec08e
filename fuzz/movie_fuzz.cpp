// A movie file played through the player to its end: every chunk type, the sound through
// the ring of the DMA variant the target links. The input's length picks the open flags, so
// that preread and fade-in are played too.
#include "fuzz/support/exit_trap.h"
#include "fuzz/support/expect.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/movie_play.h"
#include "machine/stdio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("scene1.mm", fuzz::SplitInput(data, size, 1)[0]);
    fuzz::FreshPc pc;
    bool ended = true;
    fuzz::RunAsProgram([&] {
        if (fuzz::StartPlayer("scene1.mm", nullptr) == 0)
            ended = fuzz::PlayToAnEnd("scene1.mm", int16_t(size % 4));
    });
    fuzz::StopPlayer();
    machine::FcloseAll();
    fuzz::Expect(ended, "the movie never ended");
    return 0;
}
