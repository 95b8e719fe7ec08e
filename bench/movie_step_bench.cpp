// MovieStep while the next frame is not yet due: the call the scene loop makes over and over.
// It must cost one clock read and no more; "port_accesses" counts the I/O a call makes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "machine/machine.h"
#include "machine/pc.h"
#include "movie/movie_player.h"
#include "movie/playback_clock.h"
#include "tools/film/movie_writer.h"

namespace {

void BM_MovieStepWhileAFrameWaits(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "movie_bench_XXXXXX").string();
    std::filesystem::path dir(mkdtemp(pattern.data()));
    MovieHeaderFields header;
    header.frameCount = 2;
    header.width = 208;
    header.height = 160;
    header.types = {2};
    Bytes stream;
    AppendChunk(stream, 0, HeaderChunkData(header));
    for (int f = 0; f < 2; ++f) AppendChunk(stream, 2, Bytes(208 * 160, uint8_t(f + 1)));
    WriteFileBytes((dir / "scene1.mm").string(), stream);

    machine::Machine m({machine::TimeMode::kManual, 600, dir.string()});
    int32_t shown = 0, left = 0;
    MovieCall(kMovieInit, "scene1.mm", 56, 32, nullptr, nullptr, 0);
    MovieCall(kMovieOpen, "scene1.mm", 56, 32, &shown, &left, 0);
    MovieNextDue = MovieClock() + 0x40000000u;  // far ahead: the second frame waits
    for (auto _ : state) {
        benchmark::DoNotOptimize(MovieCall(kMovieStep, nullptr, 56, 32, &shown, &left, 0));
    }
    if (shown != 1) state.SkipWithError("a frame was shown");
    m.SetTimeMode(machine::TimeMode::kFast);
    machine::Nanoseconds start = m.Now();
    MovieCall(kMovieStep, nullptr, 56, 32, &shown, &left, 0);
    // Each port access costs 1 us of virtual time in fast mode.
    state.counters["port_accesses"] = double(m.Now() - start) / double(machine::kMicrosecond);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MovieStepWhileAFrameWaits);

}  // namespace

BENCHMARK_MAIN();
