// Film for the programs' tests: a library with one small movie per scene, made with the
// project's movie writer.
#pragma once
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tools/film/movie_writer.h"

namespace test_support {

struct SceneMovie {
    std::string scene;    // the movie is this name followed by ".mm"
    int frames = 4;       // 8 x 8 raw frames
    uint16_t rateCode = 0x001E;  // 30 frames per second: one frame number per frame
};

// A movie of `frames` raw 8 x 8 frames after a grey palette.
inline Bytes TinyMovie(int frames, uint16_t rateCode) {
    constexpr uint16_t kSide = 8;
    MovieHeaderFields header;
    header.frameCount = uint16_t(frames);
    header.rateCode = rateCode;
    header.width = kSide;
    header.height = kSide;
    header.types = {2, 48};
    Bytes stream;
    AppendChunk(stream, 0, HeaderChunkData(header));
    uint8_t colours[768];
    for (int i = 0; i < 768; ++i) colours[i] = uint8_t((i / 3) % 64);
    AppendChunk(stream, 48, FullPaletteData(colours));
    for (int f = 0; f < frames; ++f)
        AppendChunk(stream, 2, Bytes(size_t(kSide) * kSide, uint8_t(16 + f % 200)));
    return stream;
}

inline void WriteSceneLibrary(const TempDir& dir, const std::string& libraryName,
                              const std::vector<SceneMovie>& movies) {
    std::vector<LibraryMovie> entries;
    for (const SceneMovie& m : movies)
        entries.push_back({m.scene + ".mm", TinyMovie(m.frames, m.rateCode)});
    WriteFileBytes(dir.File(libraryName), BuildLibrary(entries));
}

}  // namespace test_support
