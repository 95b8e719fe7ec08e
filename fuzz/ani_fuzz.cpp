// An ".ani" file: its frames loaded and each drawn as the gun cursor and the overlays draw
// them (saved under, drawn, kept on top, drawn again), inside the screen and at its edges.
#include <cstdlib>

#include "draw/run_list.h"
#include "draw/screen.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/program_run.h"
#include "runner/asset_files.h"

namespace {

constexpr struct {
    int16_t x, y;
} kPlaces[] = {{0, 0}, {160, 100}, {319, 199}, {-20, 190}};

void DrawEveryFrame(const char* path) {
    AniArray frames = LoadAni(path);
    uint32_t saveSize = 0;
    uint8_t* save = SaveForAni(frames, &saveSize);
    for (int i = 0; const uint8_t* frame = AniFrame(frames, i); ++i) {
        for (const auto& place : kPlaces) {
            SaveAndDrawRunList(place.x, place.y, frame, save, saveSize, kScreenSegment);
            RefreshRunList(place.x, place.y, frame, save, kScreenSegment);
            DrawRunList(place.x, place.y, frame, kScreenSegment);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("gun.ani", fuzz::SplitInput(data, size, 1)[0]);
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    run.Run([] { DrawEveryFrame("gun.ani"); });
    return 0;
}
