// RefreshRunList keeps the gun cursor on top of every decoded film frame. Goal: well under
// 1 % of a 15 fps frame period (667 us of 66.7 ms) per frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "draw/run_list.h"
#include "draw/screen.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

constexpr int kCursorRows = 24;

// A cursor of the size its 750-byte save buffer allows: two 12-pixel runs in each of 24 rows,
// the middle of each row left transparent.
std::vector<uint8_t> CursorPicture() {
    std::vector<uint8_t> list;
    auto word = [&list](uint16_t w) {
        list.push_back(uint8_t(w));
        list.push_back(uint8_t(w >> 8));
    };
    for (int row = 0; row < kCursorRows; ++row) {
        for (int x : {0, 20}) {
            word(12);
            word(uint16_t(row * 320 + x));
            for (int i = 0; i < 12; ++i) list.push_back(uint8_t(200 + (row + i) % 40));
        }
    }
    word(0);
    return list;
}

void Refresh(benchmark::State& state, bool filmChanges) {
    machine::Machine machine({machine::TimeMode::kManual});
    uint8_t* screen = machine::HostPtr(machine::FarPtr{kScreenSegment, 0});
    std::memset(screen, 3, kScreenBytes);
    std::vector<uint8_t> cursor = CursorPicture();
    std::vector<uint8_t> save(RunListSaveSize(cursor.data()));
    const int16_t x = 150, y = 90;
    SaveAndDrawRunList(x, y, cursor.data(), save.data(), uint32_t(save.size()), kScreenSegment);
    uint8_t frame = 0;
    for (auto _ : state) {
        if (filmChanges) {
            // The decoder paints a new frame over the cursor's rectangle.
            frame = uint8_t((frame + 1) & 0x7F);
            for (int row = 0; row < kCursorRows; ++row)
                std::memset(screen + (y + row) * 320 + x, frame, 32);
        }
        RefreshRunList(x, y, cursor.data(), save.data(), kScreenSegment);
        benchmark::ClobberMemory();
    }
}

void BM_RefreshCursorOverChangingFilm(benchmark::State& state) { Refresh(state, true); }
void BM_RefreshCursorOverStillFilm(benchmark::State& state) { Refresh(state, false); }

BENCHMARK(BM_RefreshCursorOverChangingFilm);
BENCHMARK(BM_RefreshCursorOverStillFilm);

}  // namespace

BENCHMARK_MAIN();
