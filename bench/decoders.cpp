// Each frame decoder on 208 x 160 frames of film-like content, against a memcpy of the same
// window (the physical limit): the counter "x_memcpy" is the decoder's time per frame over
// the copy's. Key frames are drawn whole; delta frames over the previous picture. The
// encoder's output size per layout on the same content is the counter "bytes".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/memory.h"
#include "movie/decoder_table.h"
#include "movie/frame_decoders.h"
#include "movie/movie_window.h"
#include "tools/film/frame_encoder.h"

namespace {

constexpr int kWidth = 208;
constexpr int kHeight = 160;
constexpr int kWindowX = 56;
constexpr int kWindowY = 8;

using Picture = std::vector<uint8_t>;

// A shot of film: sky, a smooth gradient, film grain in one region, and a textured object
// at objectX. Lone low values are lifted to the literal range, as a palette made for the
// run-length layouts keeps them.
Picture FilmShot(int width, int height, int objectX, uint32_t grainSeed) {
    std::mt19937 grain(grainSeed);
    Picture p(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t v = y < height / 5 ? 0x50 : uint8_t(128 + ((x + 2 * y) / 4) % 100);
            if (x >= width * 5 / 8 && x < width * 7 / 8 && y >= height / 2 && y < height * 3 / 4)
                v = uint8_t(128 + grain() % 128);
            if (x >= objectX && x < objectX + width / 6 && y >= height / 3 &&
                y < height / 3 + width / 6)
                v = uint8_t(16 + ((x - objectX) / 3 + y) % 96);
            p[size_t(y) * width + x] = v;
        }
    for (size_t i = 0; i < p.size(); ++i) {
        const int x = int(i % width);
        const bool left = x > 0 && p[i - 1] == p[i];
        const bool right = x + 1 < width && p[i + 1] == p[i];
        if (p[i] < 128 && !left && !right) p[i] |= 0x80;
    }
    return p;
}

Picture Doubled(const Picture& half, int scaleY) {
    Picture p(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            p[size_t(y) * kWidth + x] = half[size_t(y / (scaleY == 2 ? 2 : 1)) * (kWidth / 2) + x / 2];
    return p;
}

struct Shots {
    Picture first;
    Picture second;  // the object moved on, new grain
};

Shots ShotsFor(int scaleY) {
    if (scaleY == 0) return {FilmShot(kWidth, kHeight, 40, 1), FilmShot(kWidth, kHeight, 46, 2)};
    const int halfHeight = scaleY == 2 ? kHeight / 2 : kHeight;
    return {Doubled(FilmShot(kWidth / 2, halfHeight, 20, 1), scaleY),
            Doubled(FilmShot(kWidth / 2, halfHeight, 23, 2), scaleY)};
}

struct LayoutCase {
    const char* name;
    FrameLayout layout;
    FrameDecoder decoder;
    int scaleY;  // 0: plain content, else pixel-doubled content
};

const LayoutCase kCases[] = {
    {"raw", FrameLayout::kRaw, DecodeRaw, 0},
    {"runs", FrameLayout::kRuns, DecodeRuns, 0},
    {"runs-wide", FrameLayout::kRunsWide, DecodeRunsWide, 1},
    {"runs-double", FrameLayout::kRunsDouble, DecodeRunsDouble, 2},
    {"masks", FrameLayout::kMasks, DecodeMasks, 0},
    {"masks-wide", FrameLayout::kMasksWide, DecodeMasksWide, 1},
    {"masks-double", FrameLayout::kMasksDouble, DecodeMasksDouble, 2},
};

machine::Machine& Pc() {
    static machine::Machine pc({machine::TimeMode::kManual});
    return pc;
}

uint8_t* SetUpWindow() {
    const uint32_t first = uint32_t(machine::kVideoSeg) * 16 + kWindowY * 320 + kWindowX;
    MovieWindow = {uint16_t(first / 16), uint16_t(first % 16), kWidth, kHeight, 320,
                   320 - kWidth};
    return Pc().mem().Host(first);
}

// Row by row, with the width known only at run time, as the decoders know it.
void CopyWindow(uint8_t* window, const uint8_t* frame) {
    const size_t width = MovieWindow.width;
    for (int y = 0; y < MovieWindow.height; ++y)
        std::memcpy(window + y * MovieWindow.pitch, frame + y * width, width);
}

// Best time of a window copy, in seconds: the yardstick of every decoder.
double MemcpySeconds() {
    static const double seconds = [] {
        uint8_t* window = SetUpWindow();
        const Picture frame = FilmShot(kWidth, kHeight, 40, 1);
        double best = 1e9;
        for (int trial = 0; trial < 50; ++trial) {
            constexpr int kCopies = 200;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kCopies; ++i) {
                CopyWindow(window, frame.data());
                benchmark::ClobberMemory();
            }
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count() / kCopies);
        }
        return best;
    }();
    return seconds;
}

void SetRatio(benchmark::State& state) {
    state.counters["x_memcpy"] = benchmark::Counter(
        double(state.iterations()) * MemcpySeconds(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MemcpyWindow(benchmark::State& state) {
    uint8_t* window = SetUpWindow();
    const Picture frame = FilmShot(kWidth, kHeight, 40, 1);
    for (auto _ : state) {
        CopyWindow(window, frame.data());
        benchmark::ClobberMemory();
    }
    SetRatio(state);
}

void BM_Decode(benchmark::State& state, const LayoutCase& c, bool delta) {
    const Shots shots = ShotsFor(c.scaleY);
    const EncodedFrame frame = EncodeFrame(c.layout, shots.second.data(),
                                           delta ? shots.first.data() : nullptr, kWidth, kHeight);
    SetUpWindow();
    for (auto _ : state) {
        c.decoder(frame.data.data(), uint32_t(frame.data.size()));
        benchmark::ClobberMemory();
    }
    SetRatio(state);
    state.counters["bytes"] = double(frame.data.size());
}

void BM_Encode(benchmark::State& state, FrameLayout layout, int scaleY, bool delta) {
    const Shots shots = ShotsFor(scaleY);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = EncodeFrame(layout, shots.second.data(), delta ? shots.first.data() : nullptr,
                            kWidth, kHeight)
                    .data.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("MemcpyWindow", BM_MemcpyWindow);
    for (const LayoutCase& c : kCases)
        for (bool delta : {false, true})
            benchmark::RegisterBenchmark(
                (std::string("Decode/") + c.name + (delta ? "/delta" : "/key")).c_str(),
                [&c, delta](benchmark::State& state) { BM_Decode(state, c, delta); });
    for (const LayoutCase& c : kCases)
        for (bool delta : {false, true})
            benchmark::RegisterBenchmark(
                (std::string("Encode/") + c.name + (delta ? "/delta" : "/key")).c_str(),
                [&c, delta](benchmark::State& state) { BM_Encode(state, c.layout, c.scaleY, delta); });
    for (int scaleY : {0, 2})
        for (bool delta : {false, true})
            benchmark::RegisterBenchmark(
                (std::string("Encode/auto") + (scaleY ? "-on-doubled" : "") +
                 (delta ? "/delta" : "/key")).c_str(),
                [scaleY, delta](benchmark::State& state) {
                    BM_Encode(state, FrameLayout::kAuto, scaleY, delta);
                });
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
