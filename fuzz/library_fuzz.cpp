// A library and its buffer file (the input holds both, the buffer file second; none when it
// is empty), every movie of its directory played in order.
#include <string>

#include "fuzz/support/expect.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/movie_play.h"
#include "fuzz/support/program_run.h"
#include "movie/movie_file.h"

namespace {
constexpr int kMostMovies = 8;  // a few, so that one input stays quick
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto files = fuzz::SplitInput(data, size, 2);
    fuzz::WriteGameFile("game.lib", files[0]);
    fuzz::WriteGameFile("game.buf", files[1]);
    const char* buffer = files[1].empty() ? nullptr : "game.buf";
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    bool ended = true;
    run.Run([&] {
        if (fuzz::StartPlayer("game.lib", buffer) != 0) return;
        int movies = DirectoryEntries() < kMostMovies ? DirectoryEntries() : kMostMovies;
        for (int i = 0; i < movies && ended; ++i) ended = fuzz::PlayToAnEnd("@", 0);
    });
    fuzz::StopPlayer();
    fuzz::Expect(ended, "a movie of the library never ended");
    return 0;
}
