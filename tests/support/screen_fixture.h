// A machine whose movie window lies on the VGA screen, with everything around the window
// filled with a guard pattern so that a test can see any write outside it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/machine.h"
#include "machine/memory.h"
#include "movie/movie_window.h"

class ScreenFixture : public ::testing::Test {
protected:
    static constexpr int kPitch = 320;
    static constexpr uint8_t kGuard = 0xEE;

    // Places a window of width x height at column x, row y of the screen and fills the
    // whole video segment with the guard pattern and the window with `fill`.
    void SetWindow(int x, int y, int width, int height, uint8_t fill = 0) {
        const uint32_t first = uint32_t(machine::kVideoSeg) * 16 + uint32_t(y * kPitch + x);
        MovieWindow = {uint16_t(first / 16), uint16_t(first % 16), uint16_t(width),
                       uint16_t(height), uint16_t(kPitch), uint16_t(kPitch - width)};
        x_ = x;
        y_ = y;
        uint8_t* video = machine_.mem().Host(uint32_t(machine::kVideoSeg) * 16);
        std::fill(video, video + 0x10000, kGuard);
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) Pixel(col, row) = fill;
    }

    // A pixel of the window, by window coordinates.
    uint8_t& Pixel(int col, int row) {
        return *machine_.mem().Host(uint32_t(machine::kVideoSeg) * 16 +
                                    uint32_t((y_ + row) * kPitch + x_ + col));
    }

    // The window's pixels, row after row.
    std::vector<uint8_t> Window() {
        std::vector<uint8_t> pixels;
        for (int row = 0; row < MovieWindow.height; ++row)
            for (int col = 0; col < MovieWindow.width; ++col) pixels.push_back(Pixel(col, row));
        return pixels;
    }

    void LoadWindow(const std::vector<uint8_t>& pixels) {
        for (int row = 0; row < MovieWindow.height; ++row)
            for (int col = 0; col < MovieWindow.width; ++col)
                Pixel(col, row) = pixels[size_t(row) * MovieWindow.width + col];
    }

    // True when every byte of the video segment outside the window still holds the guard.
    bool GuardIntact() {
        const uint8_t* video = machine_.mem().Host(uint32_t(machine::kVideoSeg) * 16);
        const int first = y_ * kPitch + x_;
        int checkedTo = 0;  // bytes before this were checked or lie inside the window
        auto check = [&](int from, int to) {
            for (int i = from; i < to; ++i)
                if (video[i] != kGuard) {
                    ADD_FAILURE() << "guard byte changed at screen offset " << i;
                    return false;
                }
            return true;
        };
        for (int row = 0; row < MovieWindow.height; ++row) {
            const int rowStart = first + row * kPitch;
            if (!check(checkedTo, rowStart)) return false;
            checkedTo = rowStart + MovieWindow.width;
        }
        return check(checkedTo, 0x10000);
    }

    machine::Machine machine_{{machine::TimeMode::kManual}};
    int x_ = 0;
    int y_ = 0;
};
