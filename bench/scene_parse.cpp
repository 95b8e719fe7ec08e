// Parsing a scene file of 400 scenes and 1,000 zones, as big as a game's script gets.
// Goal: under 2 ms a parse.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/big_script.h"
#include "machine/libc/c_heap.h"
#include "machine/pc.h"
#include "machine/standard_pc.h"
#include "script/scene_parser.h"
#include "script/scene_records.h"

namespace {
using bench::BigScript;

// Asks for 0xFFFF paragraphs, just under 1 MB and more than conventional memory can hold, so the
// request fails and DOS reports its largest free block instead. That size is in 16-byte
// paragraphs: 0x1000 becomes 65536 bytes.
uint32_t LargestFreeBytes() {
    uint16_t largest = 0;
    machine::DosAllocMem(0xFFFF, &largest);
    return uint32_t(largest) * 16;
}

void FreeText(const ScriptValue& value) { machine::Free(value.text); }

// The game never frees its records; the benchmark does, so that memory stays flat.
void FreeRecords() {
    // Each list head moves to the next record before the current one is freed, so no link is read
    // from freed memory and the lists end up null for the next parse.
    while (Scene* s = sceneList) {
        sceneList = s->link;
        FreeText(s->preopData);
        FreeText(s->insopData);
        for (const ScriptValue& v : s->data) FreeText(v);
        machine::Free(s->name);
        machine::FreeRecord(s);
    }
    for (Zone** list : {&zoneList, &globalZoneList}) {
        while (Zone* z = *list) {
            *list = z->link;
            // The rectangles hang off the zone alone, so they go before it.
            while (NZone* r = z->rects) {
                z->rects = r->next;
                machine::FreeRecord(r);
            }
            machine::Free(z->name);
            machine::FreeRecord(z);
        }
    }
    while (MsgDataList* g = msgGroupList) {
        msgGroupList = g->link;
        while (MsgData* m = g->first) {
            g->first = m->next;
            machine::Free(m->text);
            machine::FreeRecord(m);
        }
        machine::Free(g->name);
        machine::FreeRecord(g);
    }
    // Cleared so that it cannot keep pointing at a scene freed above.
    startScene = nullptr;
}

void BM_ParseSceneFile(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "dusk-bench-scene";
    std::filesystem::create_directories(dir);
    std::string script = BigScript();
    std::ofstream(dir / "big.scn", std::ios::binary) << script;
    machine::StandardPcConfig config;
    config.machine.gameDir = dir.string();
    // Built once, before the first parse: all iterations share its memory.
    machine::BuildStandardPc(config);
    uint32_t usedBytes = 0;
    for (auto _ : state) {
        uint32_t before = LargestFreeBytes();
        ParseSceneFile("big.scn");
        // Must be read before FreeRecords gives the memory back. It compares largest blocks, not
        // total free memory, and the last iteration's figure is the one reported.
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
