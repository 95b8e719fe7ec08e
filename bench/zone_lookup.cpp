// Zone look-ups over the records of a 400-scene, 1,000-zone script: finding a zone by name
// (what the parser does for every NEXT and ZONES line) and testing a shot against every
// scene's zone chain (what a trigger press costs). Goal: as fast as the records allow.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/big_script.h"
#include "machine/standard_pc.h"
#include "runner/shots.h"
#include "script/scene_lookup.h"
#include "script/scene_parser.h"
#include "script/scene_records.h"

namespace {

// Parses the big script once into the machine's memory; the records stay for the process.
void ParseBigScriptOnce() {
    static bool parsed = false;
    if (parsed) return;
    auto dir = std::filesystem::temp_directory_path() / "dusk-bench-zones";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "big.scn", std::ios::binary) << bench::BigScript();
    machine::StandardPcConfig config;
    config.machine.gameDir = dir.string();
    machine::BuildStandardPc(config);
    ParseSceneFile("big.scn");
    std::filesystem::remove_all(dir);
    parsed = true;
}

void BM_FindZoneByName(benchmark::State& state) {
    ParseBigScriptOnce();
    std::vector<std::string> names;
    for (int z = 0; z < bench::kZones; z += 97) names.push_back("ZONE" + std::to_string(z));
    for (auto _ : state) {
        for (const std::string& name : names) benchmark::DoNotOptimize(FindZone(name.c_str(), zoneList));
    }
}
BENCHMARK(BM_FindZoneByName);

void BM_ShotAgainstEveryScenesZones(benchmark::State& state) {
    ParseBigScriptOnce();
    const ShotPos miss = {150, 150};  // between the rectangles: every one is tested
    for (auto _ : state) {
        for (Scene* s = sceneList; s; s = s->link) {
            Zone* hit = nullptr;
            benchmark::DoNotOptimize(FindZoneRect(s->zones, s->firstFrame + 20, &hit, &miss));
        }
    }
}
BENCHMARK(BM_ShotAgainstEveryScenesZones);

}  // namespace

BENCHMARK_MAIN();
