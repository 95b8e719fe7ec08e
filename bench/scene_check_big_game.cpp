// scenecheck over a game of 400 scenes and 1,000 zones with a 300 MB library, run as the
// program an author runs. The library is sparse: its directory and film headers are real,
// the films between them holes, since the checker reads no film.
// Goal: well under a second a check.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/big_script.h"
#include "tools/film/movie_writer.h"

namespace {

namespace fs = std::filesystem;
constexpr uint64_t kLibraryBytes = 300ull * 1024 * 1024;
constexpr uint32_t kFirstRecordAt = 6;  // the first film's header is the library's own
constexpr uint16_t kFilmFrames = 300;   // the scenes' 299 frame numbers at 30 a second

fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin"; }

// Each scene's record: its stream length, then its header chunk; the rest is a hole.
void WriteSparseLibrary(const fs::path& path) {
    // Room after the records for the directory of 17 bytes a film.
    const uint64_t recordBytes = (kLibraryBytes - 16384) / bench::kScenes;
    Bytes head;
    AppendWord(head, 1020);
    AppendLong(head, 0);  // the directory's offset, filled in below
    MovieHeaderFields fields;
    fields.frameCount = kFilmFrames;
    fields.rateCode = 0x001E;
    fields.width = 208;
    fields.height = 160;
    fields.types = {8, 16, 48};
    Bytes header;
    AppendChunk(header, 0, HeaderChunkData(fields));
    std::ofstream out(path, std::ios::binary);
    Bytes directory;
    for (int s = 0; s < bench::kScenes; ++s) {
        uint64_t at = kFirstRecordAt + uint64_t(s) * recordBytes;
        Bytes record;
        AppendLong(record, uint32_t(recordBytes - 4));
        record.insert(record.end(), header.begin(), header.end());
        out.seekp(std::streamoff(at));
        out.write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
        AppendLong(directory, uint32_t(at));
        std::string name = "scene" + std::to_string(s) + ".mm";
        name.resize(13, '\0');
        directory.insert(directory.end(), name.begin(), name.end());
    }
    directory.resize(directory.size() + 17, 0);  // the empty entry that ends it
    uint64_t directoryAt = kFirstRecordAt + uint64_t(bench::kScenes) * recordBytes;
    Bytes size;
    AppendWord(size, uint16_t(directory.size()));
    out.seekp(std::streamoff(directoryAt));
    out.write(reinterpret_cast<const char*>(size.data()), 2);
    out.write(reinterpret_cast<const char*>(directory.data()), std::streamsize(directory.size()));
    out.seekp(0);
    head[2] = uint8_t(directoryAt);
    head[3] = uint8_t(directoryAt >> 8);
    head[4] = uint8_t(directoryAt >> 16);
    head[5] = uint8_t(directoryAt >> 24);
    out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
    out.close();
    fs::resize_file(path, kLibraryBytes);
}

void BM_SceneCheckBigGame(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("dusk-bench-check-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The sample game's asset files; the configuration, scene file and library are big.
    for (const fs::directory_entry& entry : fs::directory_iterator(BinDir() / "../sample/game1")) {
        std::string ext = entry.path().extension().string();
        if (ext == ".8b" || ext == ".ani" || ext == ".vga")
            fs::copy_file(entry.path(), dir / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
    }
    std::ofstream(dir / "DUSKRA.CFG", std::ios::binary)
        << "P\nbig.lib\nbig.scn\n\nM\nA220 I7 D1 T6\n\n";
    std::ofstream(dir / "big.scn", std::ios::binary) << bench::BigScript();
    WriteSparseLibrary(dir / "big.lib");
    std::string command = (BinDir() / "scenecheck").string() + " --dir " + dir.string() + " >" +
                          (dir / "report.txt").string();
    for (auto _ : state) {
        int status = std::system(command.c_str());
        benchmark::DoNotOptimize(status);
    }
    std::ifstream report(dir / "report.txt");
    int lines = 0;
    for (std::string line; std::getline(report, line);) ++lines;
    state.counters["report_lines"] = lines;
    if (!std::getenv("DUSK_BENCH_KEEP")) fs::remove_all(dir);
}
BENCHMARK(BM_SceneCheckBigGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
