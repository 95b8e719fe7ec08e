// The modal menu: shots go to the menu's items only, and a running pause hold is moved later
// by the time the menu was up.
#include <cstdio>

#include "machine/trace.h"
#include "movie/playback_clock.h"
#include "runner/menu_loop.h"
#include "tests/support/runner_fixture.h"
#include "tests/support/scene_run.h"

using namespace test_support;

namespace {

int itemShots = 0;
// Takes the place of the continue item's op. Clearing menuActive is what lets MenuLoop return;
// without it the loop would go on after the shot.
int16_t CloseMenu(NZone*, ShotPos*) {
    ++itemShots;
    menuActive = 0;
    return 0;
}

// Sends the trace to a temporary file and swaps the first menu item's op. SubMenu is global, so
// the destructor puts the old op back, and it detaches the trace before closing the file.
class MenuLoopTest : public RunnerTest {
protected:
    MenuLoopTest() {
        trace_ = std::tmpfile();
        machine::SetTraceSink(trace_);
        saved_ = SubMenu.rects->recthit;
        SubMenu.rects->recthit = CloseMenu;  // the continue item
    }
    ~MenuLoopTest() override {
        SubMenu.rects->recthit = saved_;
        machine::SetTraceSink(nullptr);
        std::fclose(trace_);
    }
    std::vector<std::string> Events() {
        std::fflush(trace_);
        std::rewind(trace_);
        std::string text;
        // The character is kept as an int so that EOF stays distinct from every byte value.
        for (int c; (c = std::fgetc(trace_)) != EOF;) text += char(c);
        return TraceEvents(text);
    }
    std::FILE* trace_;
    RecthitOp saved_;
};

TEST_F(MenuLoopTest, ShotOutsideEveryItemDoesNothingAndAnItemEndsTheMenu) {
    StartPlayer({{"a", 5}});
    ammo[0] = 3;
    // Each entry is one reading of the trigger: 0 for no shot, or 1 with the point hit. The first
    // shot misses all the items and the second ends the menu.
    triggerReads = {{0}, {1, 5, 5}, {0}, {1, 160, 100}};
    MenuLoop();
    EXPECT_EQ(itemShots, 1);
    EXPECT_EQ(ammo[0], 3);
    EXPECT_EQ(Events(), (std::vector<std::string>{"menu open", "shot 5 5 miss",
                                                  "shot 160 100 menu", "menu close"}));
}

TEST_F(MenuLoopTest, RunningPauseHoldIsMovedLaterByTheTimeInTheMenu) {
    StartPlayer({{"a", 5}});
    pauseActive = 1;
    const uint32_t holdEnd = MovieClock() + 1000;
    pauseTime = holdEnd;
    triggerReads.assign(2000, TriggerRead{0});  // the menu stays up for 2000 turns
    triggerReads.push_back({1, 160, 100});
    const uint32_t before = MovieClock();
    MenuLoop();
    const uint32_t after = MovieClock();
    // The difference is unsigned, so a hold moved earlier would wrap to a huge number and fail the
    // next check.
    EXPECT_GT(pauseTime - holdEnd, 0u);
    EXPECT_LE(pauseTime - holdEnd, after - before);
    // The loop measures its own time, slightly less than the span around the call, so a tenth is
    // allowed for.
    EXPECT_GT(pauseTime - holdEnd, (after - before) * 9 / 10);
}

TEST_F(MenuLoopTest, WithoutARunningPauseTheHoldIsLeftAlone) {
    StartPlayer({{"a", 5}});
    pauseActive = 0;
    pauseTime = 0;
    triggerReads = {{0}, {1, 160, 100}};
    MenuLoop();
    EXPECT_EQ(pauseTime, 0u);
}

}  // namespace
