/*
 * Checks which device answers a port as claims overlap and are given up: each stub returns a fixed
 * number, so a read through the machine names the current holder, and FFh means there is none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/machine/machine_fixture.h"

namespace machine::test {
namespace {

// Answers every port it claims with its own number.
class NumberedDevice final : public PortDevice {
public:
    explicit NumberedDevice(uint8_t number) : number_(number) {}
    uint8_t Read(uint16_t) override { return number_; }
    void Write(uint16_t, uint8_t) override {}

private:
    uint8_t number_;
};

TEST(PortMapTest, AReleaseGivesBackOnlyTheReleasingDevicesPortsAndUnclaimedPortsReadFF) {
    auto m = MakeMachine();
    NumberedDevice first(1), second(2);
    m->ClaimPorts(0x300, 0x30F, &first);
    m->ClaimPorts(0x308, 0x308, &second);  // a later claim takes the port over
    m->ReleasePorts(0x300, 0x30F, &first);
    EXPECT_EQ(m->In(0x300), 0xFF);
    EXPECT_EQ(m->In(0x308), 2);
    m->ReleasePorts(0x308, 0x308, &first);  // not its port any more: stays
    EXPECT_EQ(m->In(0x308), 2);
    m->ReleasePorts(0x308, 0x308, &second);
    EXPECT_EQ(m->In(0x308), 0xFF);
}

TEST(PortMapTest, DevicesThatComeAndGoNeverRunOutOfRoom) {
    auto m = MakeMachine();
    NumberedDevice resident(7);
    m->ClaimPorts(0x60, 0x60, &resident);
    for (int round = 0; round < 1000; ++round) {
        // The number wraps at 256, so round 256 answers 0 again, but it always differs from the
        // round before and a stale claim would show.
        auto visitor = std::make_unique<NumberedDevice>(uint8_t(round));
        m->ClaimPorts(0x378, 0x37A, visitor.get());
        ASSERT_EQ(m->In(0x379), uint8_t(round));
        // The claim was made with a raw pointer, so it goes before the visitor is destroyed at the
        // end of the round.
        m->ReleasePorts(0x378, 0x37A, visitor.get());
    }
    EXPECT_EQ(m->In(0x378), 0xFF);
    EXPECT_EQ(m->In(0x60), 7);
}

}  // namespace
}  // namespace machine::test
