// A movie file played through the player to its end: every chunk type, the sound through
// the ring of the DMA variant the target links. The input's length picks the open flags, so
// that preread and fade-in are played too; the fade polls through 64 retraces, as long as
// a hundred inputs take without it, so one input in 32 takes it.
#include "fuzz/support/expect.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/movie_play.h"
#include "fuzz/support/program_run.h"
#include "movie/movie_player.h"

namespace {
int16_t OpenFlags(size_t size) {
    if (size % 32 == 31) return kMovieOpenPreread | kMovieOpenFadeIn;
    return size % 2 ? kMovieOpenPreread : 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("scene1.mm", fuzz::SplitInput(data, size, 1)[0]);
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    bool ended = true;
    run.Run([&] {
        if (fuzz::StartPlayer("scene1.mm", nullptr) == 0)
            ended = fuzz::PlayToAnEnd("scene1.mm", OpenFlags(size));
    });
    fuzz::StopPlayer();
    fuzz::Expect(ended, "the movie never ended");
    return 0;
}
