// A standard PC in manual time with the gun cursor's pictures in place: gun picture k is a
// 4 x 4 block of colour 100 + k, the hole a 2 x 2 block of colour 60, the knife a 3 x 3
// block of colour 70, over a background of colour 5.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "draw/cursor_pictures.h"
#include "draw/gun_cursor.h"
#include "draw/run_list.h"
#include "draw/screen.h"
#include "machine/hardware/pit.h"
#include "machine/pc.h"
#include "machine/standard_pc.h"
#include "tests/support/run_lists.h"

namespace test_support {

constexpr uint8_t kBackground = 5;
constexpr uint8_t kFirstPictureColour = 100;
constexpr uint8_t kHoleColour = 60;
constexpr uint8_t kKnifeColour = 70;

class CursorFixture : public ::testing::Test {
protected:
    CursorFixture() : machine_(BuildMachine()) {
        screen_ = machine::HostPtr(machine::FarPtr{kScreenSegment, 0});
        std::memset(screen_, kBackground, kScreenBytes);
        for (int k = 0; k < kGunPictureSlots; ++k) {
            pictures_.push_back(Block(4, 4, uint8_t(kFirstPictureColour + k)));
            gunPictures[k] = pictures_.back().data();
        }
        hole_ = Block(2, 2, kHoleColour);
        holePicture = hole_.data();
        knife_ = Block(3, 3, kKnifeColour);
        knifePicture = knife_.data();
        SetCursorSaveBuffer(cursorBuffer_, sizeof cursorBuffer_);
        markerBuffer_.resize(RunListSaveSize(knifePicture));
        SetMarkerSaveBuffer(markerBuffer_.data(), uint32_t(markerBuffer_.size()));
    }

    static machine::Machine& BuildMachine() {
        machine::StandardPcConfig config;
        config.machine.timeMode = machine::TimeMode::kManual;
        return machine::BuildStandardPc(config);
    }

    uint8_t Pixel(int x, int y) const { return screen_[y * 320 + x]; }
    // The gun picture drawn with its origin at (x, y), or -1 for none.
    int PictureAt(int x, int y) const {
        int c = Pixel(x, y);
        return c >= kFirstPictureColour && c < kFirstPictureColour + kGunPictureSlots
                   ? c - kFirstPictureColour
                   : -1;
    }
    int ShownPicture() const { return PictureAt(gunCursor.cursorX, gunCursor.cursorY); }

    void MoveFromMainLoop(int16_t x, int16_t y) {
        machine::InterruptsOff off;
        MoveGunCursor(x, y);
    }

    // Lets time run to just past the n-th timer tick since power-on.
    void RunToTick(int n) {
        machine_.AdvanceTo(machine::Pit::TimeOfTick(65536LL * n) + machine::kMicrosecond);
    }

    machine::Machine& machine_;
    uint8_t* screen_;
    std::vector<std::vector<uint8_t>> pictures_;
    std::vector<uint8_t> hole_, knife_, markerBuffer_;
    uint8_t cursorBuffer_[750];
};

}  // namespace test_support
