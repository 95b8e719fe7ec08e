// Reading game files through the emulated DOS: the scene file line by line through the stdio
// layer, and the library file in the stream reader's 48 KB reads into machine memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "machine/machine.h"
#include "machine/pc.h"

namespace {

using namespace machine;

// Owns a temporary directory that serves as the game directory and is deleted with its contents.
// Declare it before the Machine that uses it, so that it is destroyed after it.
class GameDir {
public:
    GameDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dusk-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place, hence the writable string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~GameDir() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }
    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the emulated DOS opens it.
        std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

void BM_FgetsSceneFile(benchmark::State& state) {
    GameDir dir;
    std::string text;
    for (int i = 0; text.size() < 256 * 1024; ++i)
        text += "ZONE zone" + std::to_string(i) + " 120 240 RECT 10 20 30 40 DEFAULT\r\n";
    dir.Write("SCENE.TXT", text);
    MachineSettings settings;
    settings.gameDir = dir.path();
    Machine m(settings);
    char line[256];
    for (auto _ : state) {
        // Opened anew in each pass to start at the first line, so the time includes open and
        // close.
        DosFile* f = Fopen("scene.txt", "r");
        while (Fgets(line, sizeof line, f)) benchmark::DoNotOptimize(line[0]);
        Fclose(f);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_FgetsSceneFile)->Unit(benchmark::kMillisecond);

void BM_DosReadLibraryIntoMemory(benchmark::State& state) {
    GameDir dir;
    const size_t kSize = 16 << 20;
    dir.Write("DUSK.LIB", std::string(kSize, 'm'));
    MachineSettings settings;
    settings.gameDir = dir.path();
    Machine m(settings);
    DosFile* f = Fopen("dusk.lib", "rb");
    uint16_t handle = Fileno(f);
    uint16_t buffer = 0;
    // DOS allocates in 16-byte paragraphs: C000h bytes are C00h of them.
    DosAllocMem(0xC000 / 16, &buffer);
    for (auto _ : state) {
        // Rewinding keeps the open out of the measured time.
        DosSeek(handle, 0, 0, nullptr);
        uint16_t done = 0;
        // A short read marks the end: 16 MB takes 341 full reads and a last one of 16,384 bytes.
        do DosRead(handle, FarPtr{buffer, 0}, 0xC000, &done);
        while (done == 0xC000);
    }
    Fclose(f);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}
BENCHMARK(BM_DosReadLibraryIntoMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
