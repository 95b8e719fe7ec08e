#include <gtest/gtest.h>

#include <vector>

#include "draw/frame_rect.h"
#include "draw/timer_tick.h"
#include "input/mouse_device.h"
#include "movie/movie_player.h"
#include "tests/support/cursor_fixture.h"

namespace {

using test_support::CursorFixture;
using test_support::kBackground;

// The timer tick and the mouse handler both redraw the cursor at interrupt time.
class CursorTearing : public CursorFixture {
protected:
    CursorTearing() {
        HookTick();
        MouseStart();
        PointTo(100, 100);
    }
    void PointTo(int x, int y) {
        machine_.input().x = x;
        machine_.input().y = y;
        machine_.AdvanceTo(machine_.Now() + 2 * machine::MouseDriver::kSamplePeriod);
    }
    std::vector<uint8_t> Screen() const { return {screen_, screen_ + kScreenBytes}; }
};

TEST_F(CursorTearing, MouseMovesTheCursorAtInterruptTime) {
    // The driver's x is twice the screen's; the handler halves it again.
    EXPECT_EQ(gunCursor.cursorX, 100);
    EXPECT_EQ(gunCursor.cursorY, 100);
    EXPECT_EQ(ShownPicture(), 0);
}

TEST_F(CursorTearing, HandlersWaitWhileTheMainLoopHasTheCursorOff) {
    {
        machine::InterruptsOff off;
        gunCursor.recoilRunning = 1;
        HideGunCursor();
        machine_.input().x = 150;
        RunToTick(4);
        // Neither the tick nor the mouse handler has run meanwhile.
        EXPECT_EQ(gunCursor.cursorFrame, 0);
        EXPECT_EQ(gunCursor.cursorX, 100);
        EXPECT_EQ(Pixel(100, 100), kBackground);
        FrameRect(90, 90, 120, 120, 1, kScreenSegment);
        ShowGunCursor();
    }
    // They come in as soon as the flag is back: one tick (the requests merged), one move.
    EXPECT_EQ(gunCursor.cursorFrame, 1);
    EXPECT_EQ(gunCursor.cursorX, 150);
    EXPECT_EQ(ShownPicture(), 1);
    EXPECT_EQ(Pixel(100, 100), kBackground);  // the old place got its background back
    EXPECT_EQ(Pixel(90, 90), 1);
}

TEST_F(CursorTearing, NothingIsDrawnWhileAFrameIsBeingDecoded) {
    std::vector<uint8_t> before = Screen();
    MovieDrawing = 1;
    {
        machine::InterruptsOff off;
        gunCursor.recoilRunning = 1;
    }
    PointTo(200, 50);
    RunToTick(4);
    EXPECT_EQ(Screen(), before);
    MovieDrawing = 0;
    PointTo(210, 60);
    EXPECT_EQ(gunCursor.cursorX, 210);
    EXPECT_NE(Screen(), before);
}

}  // namespace
