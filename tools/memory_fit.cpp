#include "tools/memory_fit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "machine/c_heap.h"
#include "machine/dos.h"
#include "machine/machine.h"
#include "machine/standard_pc.h"
#include "rules/game_definition.h"
#include "runner/assets.h"
#include "script/scene_errors.h"
#include "script/scene_parser.h"
#include "script/scene_records.h"
#include "shell/config_file.h"
#include "shell/settings.h"
#include "tools/fatal_probe.h"

namespace {

constexpr uint32_t kKb = 1024;

// The reader's faults were reported by the check itself; here only running out counts.
class MemorySink final : public SceneSink {
public:
    void Fault(int, const char* message) override {
        if (std::strncmp(message, kOutOfMemory, sizeof kOutOfMemory - 1) == 0) ranOut = true;
    }
    void Unresolved(const char*, const char*, bool) override {}
    void ReferencesFailed(const char*) override {}
    bool ranOut = false;

private:
    static constexpr char kOutOfMemory[] = "Not enough Memory";
};

uint32_t HeapBytes() {
    machine::CHeap& heap = machine::Machine::Current().heap();
    heap.GiveBackSlack();
    return heap.HeldBytes();
}

// A PC of `freeKb` KB for the game's directory, and the start-up up to the records: true
// when the scene file's records fitted. Runs in a child: the games' state is made afresh.
bool ReadScriptOnFreshPc(uint32_t freeKb, const std::string& gameDir, uint32_t* recordBytes) {
    machine::StandardPcConfig config;
    config.machine.gameDir = gameDir;
    config.machine.freeConventionalKb = freeKb;
    machine::BuildStandardPc(config);
    sceneList = startScene = nullptr;
    zoneList = globalZoneList = nullptr;
    msgGroupList = nullptr;
    ReadConfig();
    MemorySink sink;
    sceneSink = &sink;
    const uint32_t before = HeapBytes();
    ParseSceneFile(sceneFileName);
    *recordBytes = HeapBytes() - before;
    return !sink.ranOut;
}

// The whole start-up at `freeKb` KB gets through.
bool StartsIn(uint32_t freeKb, const std::string& gameDir) {
    return !RunStepInChild([&] {
                uint32_t records = 0;
                if (!ReadScriptOnFreshPc(freeKb, gameDir, &records)) std::exit(1);
                LoadAssets(libraryFileName, bufferFileName);
            }).ended;
}

uint32_t KbFor(uint32_t bytes) { return (bytes + kKb - 1) / kKb; }

}  // namespace

bool CheckMemoryFit(const std::string& dir, uint32_t freeKb, Findings& findings) {
    const std::string gameDir = machine::Machine::Current().dos().gameDir();
    const uint32_t most = machine::Dos::kMaxFreeConventionalKb;
    if (freeKb >= most || !StartsIn(most, gameDir)) return false;
    // The least memory the start-up gets through with: more than freeKb, at most `most`.
    uint32_t low = freeKb + 1, high = most;
    while (low < high) {
        uint32_t mid = (low + high) / 2;
        if (StartsIn(mid, gameDir)) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    // The parts, as they come out of all the memory there is.
    uint32_t records = 0, assets = 0;
    StepOutcome parts = RunStepInChild([&] {
        uint32_t recordBytes = 0;
        ReadScriptOnFreshPc(most, gameDir, &recordBytes);
        const uint32_t before = HeapBytes();
        LoadAssetFiles();
        std::printf("%u %u\n", recordBytes, HeapBytes() - before);
    });
    std::sscanf(parts.output.c_str(), "%u %u", &records, &assets);
    const uint32_t recordKb = KbFor(records), assetKb = KbFor(assets);
    const uint32_t filmKb = low > recordKb + assetKb ? low - recordKb - assetKb : 0;
    char text[200];
    std::snprintf(text, sizeof text,
                  "the game needs %u KB where %u KB are free: scene records %u KB, pictures and "
                  "sounds %u KB, the film ring at least %u KB",
                  low, freeKb, recordKb, assetKb, filmKb);
    findings.Error(dir, 0, text);
    return true;
}
