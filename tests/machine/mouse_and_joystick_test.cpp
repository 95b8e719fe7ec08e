/*
 * Tests the mouse driver on interrupt 0x33 and the joystick service on interrupt 0x15 of a
 * standard PC in manual time. Host input is set directly in the machine's input state. For the
 * mouse, the clock then moves on by one sample period, and an installed handler records the
 * registers of each call; the joystick is simply asked through its interrupt. Horizontal mouse
 * positions come out as twice the host's x, while y is passed on unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/bios/joystick.h"
#include "machine/bios/mouse_driver.h"
#include "machine/hardware/pic.h"
#include "machine/machine.h"
#include "machine/standard_pc.h"

namespace machine {
namespace {

Machine& ManualPc(bool mouse = true) {
    StandardPcConfig config;
    config.machine.timeMode = TimeMode::kManual;
    config.mouse.present = mouse;
    return BuildStandardPc(config);
}

// Calls one driver function, chosen by AX, and returns the registers as the driver left them, so a
// test can read the answer from the result.
Regs Mouse(Machine& m, uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.ax = function;
    r.cx = cx;
    r.dx = dx;
    m.SoftwareInterrupt(0x33, r);
    return r;
}

struct Event {
    uint16_t ax, bx, cx, dx;
    bool interruptsOff;
    // Lets whole event lists be compared at once, which also catches extra or missing calls.
    bool operator==(const Event&) const = default;
};

class MouseDriverTest : public ::testing::Test {
protected:
    MouseDriverTest() : m_(ManualPc()) {}
    // Installs a handler that records its calls; returns the driver's previous handler.
    Regs InstallRecorder(uint16_t mask) {
        FarPtr handler = m_.RegisterHandler(
            [this](Regs& r) { events_.push_back({r.ax, r.bx, r.cx, r.dx, !m_.InterruptFlag()}); },
            "test.mouse_handler");
        Regs r;
        // Function 0x14 swaps handlers: CX and ES:DX go in with the new mask and address and come
        // back with the old ones.
        r.ax = 0x14;
        r.cx = mask;
        r.es = handler.seg;
        r.dx = handler.off;
        m_.SoftwareInterrupt(0x33, r);
        return r;
    }
    void Sample() { m_.AdvanceTo(m_.Now() + MouseDriver::kSamplePeriod); }

    Machine& m_;
    std::vector<Event> events_;
};

TEST_F(MouseDriverTest, ResetReportsADriverWithTwoButtons) {
    Regs r = Mouse(m_, 0x00);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 2);
}

TEST(MouseDriverAbsent, ResetAnswersZero) {
    Machine& m = ManualPc(false);
    EXPECT_EQ(Mouse(m, 0x00).ax, 0);
}

TEST_F(MouseDriverTest, IrqTwelveIsUnmaskedWithItsCascade) {
    // Bit 4 of the second controller is IRQ 12 (8 + 4). Its requests pass through IRQ 2 of the
    // first, so bit 2 there must be clear as well.
    EXPECT_EQ(m_.pic().Mask(1) & 0x10, 0);
    EXPECT_EQ(m_.pic().Mask(0) & 0x04, 0);
}

TEST_F(MouseDriverTest, HandlerGetsTheEventsItAskedForWithPositionAndButtons) {
    Mouse(m_, 0x00);
    InstallRecorder(0x02 | 0x04);  // left press and release only
    m_.input().x = 100;
    m_.input().y = 50;
    Sample();
    EXPECT_TRUE(events_.empty());  // a move alone is not asked for
    m_.input().left = true;
    Sample();
    m_.input().left = false;
    // The right press falls in the same sample as the left release but is not in the mask, so it
    // shows only in the button state: event 0x04 with buttons 2.
    m_.input().right = true;
    Sample();
    EXPECT_EQ(events_, (std::vector<Event>{{0x02, 1, 200, 50, true}, {0x04, 2, 200, 50, true}}));
}

TEST_F(MouseDriverTest, EventsWaitForTheInterruptFlagAndArriveTogether) {
    Mouse(m_, 0x00);
    InstallRecorder(0x1F);
    m_.Cli();
    m_.input().x = 10;
    Sample();
    m_.input().left = true;
    Sample();
    EXPECT_TRUE(events_.empty());
    m_.Sti();
    // The move (0x01) and the left press (0x02) were sampled apart but arrive as one call with
    // 0x03, carrying the latest state; x is 2 * 10.
    EXPECT_EQ(events_, (std::vector<Event>{{0x03, 1, 20, 100, true}}));
}

TEST_F(MouseDriverTest, SwapGivesBackThePreviousHandlerAndMask) {
    Mouse(m_, 0x00);
    Regs first = InstallRecorder(0x1F);
    EXPECT_EQ(first.cx, 0);
    EXPECT_EQ(first.es, 0);
    EXPECT_EQ(first.dx, 0);
    Regs second = InstallRecorder(0x02);
    EXPECT_EQ(second.cx, 0x1F);
    EXPECT_NE(second.es, 0);
}

TEST_F(MouseDriverTest, PositionStaysWithinTheRangesSetInEitherOrder) {
    Mouse(m_, 0x00);
    // The horizontal limits go in larger first and the vertical ones smaller first, to cover both
    // orders.
    Mouse(m_, 0x07, 620, 16);
    Mouse(m_, 0x08, 11, 182);
    InstallRecorder(0x01);
    // Doubling gives 638 for x = 319, cut to 620, and y = 199 is cut to 182; the last point lies
    // inside both ranges. Only moves are reported, so each point must differ from the one before.
    for (auto [x, y, wantX, wantY] : {std::tuple{0, 0, 16, 11}, {319, 199, 620, 182},
                                      {100, 100, 200, 100}}) {
        m_.input().x = x;
        m_.input().y = y;
        Sample();
        ASSERT_FALSE(events_.empty());
        EXPECT_EQ(events_.back().cx, wantX);
        EXPECT_EQ(events_.back().dx, wantY);
    }
    // A position the program sets is clamped too, and stays until the pointer moves.
    Mouse(m_, 0x04, 700, 0);
    // The result is 2 * 101, so a move replaces the position the program set instead of adding to
    // it.
    m_.input().x = 101;
    Sample();
    EXPECT_EQ(events_.back().cx, 202);
}

// DX picks the question: 0 reads the switches into the high half of AL, 1 reads the stick
// positions into AX to DX.
Regs Joystick(Machine& m, uint16_t function) {
    Regs r;
    r.set_ah(0x84);
    r.dx = function;
    m.SoftwareInterrupt(0x15, r);
    return r;
}

TEST(JoystickService, SwitchesReadZeroWhilePressed) {
    Machine& m = ManualPc();
    EXPECT_EQ(Joystick(m, 0).al() & 0xF0, 0xF0);
    m.input().stickButtons[0] = true;
    m.input().stickButtons[3] = true;
    Regs r = Joystick(m, 0);
    EXPECT_FALSE(r.carry);
    // Buttons 0 and 3 pull down bits 4 and 7, so 0xF0 loses 0x90 and leaves 0x60.
    EXPECT_EQ(r.al() & 0xF0, 0x60);
}

TEST(JoystickService, SticksReadAroundTheCentreAndStickBIsEmpty) {
    Machine& m = ManualPc();
    Regs rest = Joystick(m, 1);
    EXPECT_EQ(rest.ax, Joystick::kCentre);
    EXPECT_EQ(rest.bx, Joystick::kCentre);
    EXPECT_EQ(rest.cx, 0);
    EXPECT_EQ(rest.dx, 0);
    // The two ends of the signed 16-bit range; the upper one must read one less than twice the
    // centre, not the full double.
    m.input().stickX = -32768;
    m.input().stickY = 32767;
    Regs full = Joystick(m, 1);
    EXPECT_EQ(full.ax, 0);
    EXPECT_EQ(full.bx, 2 * Joystick::kCentre - 1);
}

TEST(JoystickService, OtherSystemFunctionsAreNotSupported) {
    Machine& m = ManualPc();
    Regs r;
    r.set_ah(0x88);
    m.SoftwareInterrupt(0x15, r);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ah(), 0x86);
}

}  // namespace
}  // namespace machine
