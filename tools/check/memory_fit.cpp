#include "tools/check/memory_fit.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "base/settings.h"
#include "machine/dos/dos.h"
#include "machine/libc/c_heap.h"
#include "machine/machine.h"
#include "machine/standard_pc.h"
#include "runner/assets.h"
#include "script/scene_errors.h"
#include "script/scene_parser.h"
#include "script/scene_records.h"
#include "shell/config_file.h"
#include "tools/check/fatal_probe.h"

namespace {

constexpr uint32_t kKb = 1024;

// The reader's faults were reported by the check itself.
class QuietSink final : public SceneSink {
public:
    void Fault(int, const char*) override {}
    void Unresolved(const char*, const char*, bool) override {}
    void ReferencesFailed(const char*) override {}
};

uint32_t KbFor(uint32_t bytes) { return (bytes + kKb - 1) / kKb; }

uint32_t HeapBytes() {
    machine::CHeap& heap = machine::Machine::Current().heap();
    heap.GiveBackSlack();
    return heap.HeldBytes();
}

// The steps below run in a child on a PC of their own: the games' state is made afresh.
void FreshPc(uint32_t freeKb, const std::string& gameDir) {
    machine::StandardPcConfig config;
    config.machine.gameDir = gameDir;
    config.machine.freeConventionalKb = freeKb;
    machine::BuildStandardPc(config);
    sceneList = startScene = nullptr;
    zoneList = globalZoneList = nullptr;
    msgGroupList = nullptr;
    ReadConfig();
}

// The heap the scene file's records took, or nothing when they did not fit.
bool ReadScript(uint32_t* recordBytes) {
    QuietSink sink;
    sceneSink = &sink;
    const uint32_t before = HeapBytes();
    try {
        ParseSceneFile(sceneFileName);
    } catch (const SceneMemoryGone&) {
        return false;
    }
    *recordBytes = HeapBytes() - before;
    return true;
}

// The start-up at `freeKb` KB, with the scene file's records or without them, gets through.
bool StartsIn(uint32_t freeKb, const std::string& gameDir, bool withScript) {
    return !RunStepInChild([&] {
                FreshPc(freeKb, gameDir);
                uint32_t records = 0;
                if (withScript && !ReadScript(&records)) std::exit(1);
                LoadAssets(libraryFileName, bufferFileName);
            }).ended;
}

// The least KB in (from, most] that the start-up gets through with, or most + 1.
uint32_t LeastKb(uint32_t from, uint32_t most, const std::string& gameDir, bool withScript) {
    uint32_t low = from + 1, high = most + 1;
    while (low < high) {
        uint32_t mid = (low + high) / 2;
        if (StartsIn(mid, gameDir, withScript)) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

// What one part took of a PC with all the memory there is, each part alone.
uint32_t PartBytes(const std::string& gameDir, const std::function<uint32_t()>& load) {
    StepOutcome outcome = RunStepInChild([&] {
        FreshPc(machine::Dos::kMaxFreeConventionalKb, gameDir);
        std::printf("%u\n", load());
    });
    return uint32_t(std::strtoul(outcome.output.c_str(), nullptr, 10));
}

}  // namespace

bool CheckMemoryFit(const std::string& dir, uint32_t freeKb, Findings& findings) {
    const std::string gameDir = machine::Machine::Current().dos().gameDir();
    const uint32_t most = machine::Dos::kMaxFreeConventionalKb;
    // Without its records the game must start, or it is not memory that stops it.
    if (freeKb >= most || !StartsIn(most, gameDir, false)) return false;
    const uint32_t startKb = LeastKb(0, most, gameDir, false);
    const uint32_t recordKb = KbFor(PartBytes(gameDir, [] {
        uint32_t records = 0;
        ReadScript(&records);
        return records;
    }));
    const uint32_t assetKb = KbFor(PartBytes(gameDir, [] {
        const uint32_t before = HeapBytes();
        LoadAssetFiles();
        return HeapBytes() - before;
    }));
    uint32_t filmKb = startKb > assetKb ? startKb - assetKb : 0;
    // The whole start-up's least, when a PC has it; else what the parts add up to.
    uint32_t neededKb = LeastKb(freeKb, most, gameDir, true);
    if (neededKb > most) {
        neededKb = recordKb + assetKb + filmKb;
    } else {
        filmKb = neededKb > recordKb + assetKb ? neededKb - recordKb - assetKb : 0;
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "the game needs %u KB where %u KB are free: scene records %u KB, pictures and "
                  "sounds %u KB, the film ring at least %u KB",
                  neededKb, freeKb, recordKb, assetKb, filmKb);
    findings.Error(dir, 0, text);
    return true;
}
