// Parsing a scene file of 400 scenes and 1,000 zones, as big as a game's script gets.
// Goal: under 2 ms a parse.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "machine/c_heap.h"
#include "machine/pc.h"
#include "machine/standard_pc.h"
#include "script/scene_parser.h"
#include "script/scene_records.h"

namespace {
constexpr int kScenes = 400;
constexpr int kZones = 1000;

std::string BigScript() {
    std::string text = "* generated: " + std::to_string(kScenes) + " scenes\n";
    text += "MSG hints aim 1 2 reload 3 4 END\n";
    for (int z = 0; z < kZones; ++z) {
        int scene = z * kScenes / kZones;
        text += "ZONE zone" + std::to_string(z) + " " + std::to_string(10 + z) + " " +
                std::to_string(90 + z) + "\n";
        if ((z + 1) * kScenes / kZones == scene) text += "  NEXT zone" + std::to_string(z + 1) + "\n";
        text += "  PTRFB BULLETHOLE\n";
        text += "  RECT 10 20 60 90 scene" + std::to_string((scene + 1) % kScenes) + " 100 NEWSCENE 0\n";
        text += "  RECT 200 20 260 90 scene" + std::to_string((scene + 7) % kScenes) + " 0 KILLMAN 0\n";
        text += ";\n";
    }
    for (int s = 0; s < kScenes; ++s) {
        int firstZone = (s * kZones + kScenes - 1) / kScenes;
        text += "SCENE scene" + std::to_string(s) + " " + std::to_string(1 + s * 300) + " " +
                std::to_string(300 + s * 300) + "\n";
        text += "  NEXT scene" + std::to_string((s + 1) % kScenes) + "\n";
        text += "  ZONES zone" + std::to_string(firstZone) + "\n";
        text += "  PREOP PAUSE 30\n  SHOWMSG DEFAULT hints\n  INSOP SHOOTPAST scene" +
                std::to_string((s + 3) % kScenes) + "\n";
        text += "  DATA 45 town . \n  SCNSCR DEFAULT 250\n  NXTSCN DEFAULT\n;\n";
    }
    return text + "START scene0\nEND\n";
}

uint32_t LargestFreeBytes() {
    uint16_t largest = 0;
    machine::DosAllocMem(0xFFFF, &largest);
    return uint32_t(largest) * 16;
}

void FreeText(const ScriptValue& value) { machine::Free(value.text); }

// The game never frees its records; the benchmark does, so that memory stays flat.
void FreeRecords() {
    while (Scene* s = sceneList) {
        sceneList = s->link;
        FreeText(s->preopData);
        FreeText(s->insopData);
        for (const ScriptValue& v : s->data) FreeText(v);
        machine::Free(s->name);
        machine::Free(s);
    }
    for (Zone** list : {&zoneList, &globalZoneList}) {
        while (Zone* z = *list) {
            *list = z->link;
            while (NZone* r = z->rects) {
                z->rects = r->next;
                machine::Free(r);
            }
            machine::Free(z->name);
            machine::Free(z);
        }
    }
    while (MsgDataList* g = msgGroupList) {
        msgGroupList = g->link;
        while (MsgData* m = g->first) {
            g->first = m->next;
            machine::Free(m->text);
            machine::Free(m);
        }
        machine::Free(g->name);
        machine::Free(g);
    }
    startScene = nullptr;
}

void BM_ParseSceneFile(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "dusk-bench-scene";
    std::filesystem::create_directories(dir);
    std::string script = BigScript();
    std::ofstream(dir / "big.scn", std::ios::binary) << script;
    machine::StandardPcConfig config;
    config.machine.gameDir = dir.string();
    machine::BuildStandardPc(config);
    uint32_t usedBytes = 0;
    for (auto _ : state) {
        uint32_t before = LargestFreeBytes();
        ParseSceneFile("big.scn");
        usedBytes = before - LargestFreeBytes();
        state.PauseTiming();
        FreeRecords();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(script.size());
    state.counters["dosBytes"] = double(usedBytes);  // conventional memory the records take
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ParseSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
