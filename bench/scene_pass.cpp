// One pass of the scene loop while no film frame is due: the per-frame ops, the weapon and
// trigger reads, the advance that finds nothing to do, and the score check. The loop runs
// such passes as fast as it can between frames. Goal: under 2 us of host CPU, and no
// allocation at all (counted by the operator new below).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <unistd.h>

#include "machine/machine.h"
#include "machine/standard_pc.h"
#include "movie/movie_player.h"
#include "rules/standard_ops.h"
#include "runner/menu_loop.h"
#include "runner/runner_globals.h"
#include "runner/scene_loop.h"
#include "script/scene_records.h"
#include "tests/support/default_scene.h"
#include "tools/film/movie_writer.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replacements pair with each other; the compiler cannot see that they do.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

Bytes StillMovie() {
    MovieHeaderFields header;
    header.frameCount = 2;
    header.rateCode = 0x000F;
    header.width = 8;
    header.height = 8;
    header.types = {2};
    Bytes stream;
    AppendChunk(stream, 0, HeaderChunkData(header));
    for (int f = 0; f < 2; ++f) AppendChunk(stream, 2, Bytes(64, uint8_t(20 + f)));
    return stream;
}

void BM_ScenePassWithNoFrameDue(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("scene_pass_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    WriteFileBytes((dir / "game.lib").string(), BuildLibrary({{"scene1.mm", StillMovie()}}));

    // Manual time: the clock stands still, so the film's second frame never falls due.
    machine::StandardPcConfig config;
    config.machine = {machine::TimeMode::kManual, 600, dir.string()};
    machine::BuildStandardPc(config);
    if (MovieCall(kMovieInit, "game.lib", 56, 32, &framesShown, nullptr, 0) != 0) {
        state.SkipWithError("the player did not start");
        return;
    }
    static char name[] = "scene1";
    static NZone rect = {100, 50, 200, 150, nullptr, 10, RecthitNewScene, 0, nullptr};
    static Zone zone = {name, PtrfbBulletHole, 1, 1000, &rect, nullptr, nullptr};
    static Scene scene = {};
    scene.name = name;
    scene.firstFrame = 1;
    scene.lastFrame = 1000;
    scene.zones = &zone;
    test_support::GiveDefaultOps(scene);
    globalZone = &MainMenu;
    curScene = playingScene = &scene;
    SetFrame(&scene);

    const long before = allocations.load();
    long passes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScenePass());
        ++passes;
    }
    state.counters["allocations_per_pass"] =
        double(allocations.load() - before) / double(passes ? passes : 1);
    if (framesShown != 1) state.SkipWithError("a frame fell due");
    MovieCall(kMovieTerm, nullptr, 0, 0, {}, {}, 0);
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_ScenePassWithNoFrameDue);

}  // namespace

BENCHMARK_MAIN();
