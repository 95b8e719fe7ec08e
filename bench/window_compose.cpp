// What the window pays to compose a changed frame at the default scale under a 1280 x 1024
// display (3, 4:3): a film frame that changes the film's area (256 x 120 of the picture),
// against a palette fade step that changes every colour. Goal: a fade step costs no more than
// the window area it changes, at the rate of a film frame.
#include <benchmark/benchmark.h>

#include "host/picture_layout.h"
#include "host/window_image.h"

namespace {

constexpr int kFilmLeft = 56, kFilmTop = 8, kFilmWidth = 256, kFilmHeight = 120;

machine::VgaFrame Picture() {
    machine::VgaFrame frame;
    for (int i = 0; i < int(frame.pixels.size()); ++i) frame.pixels[i] = uint8_t(i * 7 / 5);
    for (int i = 0; i < int(frame.dac.size()); ++i) frame.dac[i] = uint8_t(i % 64);
    return frame;
}

host::PictureLayout DefaultLayout() {
    const uint32_t scale = 3;
    host::Size window = host::WindowFor(scale, host::Aspect::k4x3, 0);
    return host::CentredLayout(window, scale, host::Aspect::k4x3, 0);
}

void FilmFrame(benchmark::State& state) {
    host::WindowImage image;
    machine::VgaFrame frame = Picture();
    const host::PictureLayout layout = DefaultLayout();
    image.Compose(frame, layout);
    uint8_t shift = 0;
    for (auto _ : state) {
        ++shift;
        for (int y = kFilmTop; y < kFilmTop + kFilmHeight; ++y)
            for (int x = kFilmLeft; x < kFilmLeft + kFilmWidth; ++x)
                frame.pixels[y * 320 + x] = uint8_t(x + y + shift);
        image.Compose(frame, layout);
        benchmark::DoNotOptimize(image.pixels());
    }
}
BENCHMARK(FilmFrame)->Unit(benchmark::kMicrosecond);

void FadeStep(benchmark::State& state) {
    host::WindowImage image;
    machine::VgaFrame frame = Picture();
    const host::PictureLayout layout = DefaultLayout();
    image.Compose(frame, layout);
    const auto full = frame.dac;
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 64;
        for (size_t i = 0; i < full.size(); ++i) frame.dac[i] = uint8_t(full[i] * (63 - step) / 63);
        image.Compose(frame, layout);
        benchmark::DoNotOptimize(image.pixels());
    }
}
BENCHMARK(FadeStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
