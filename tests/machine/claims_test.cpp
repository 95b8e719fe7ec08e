/*
 * Checks the life of a Claim, the handle a machine returns when a device takes ports or is added
 * for timed events. Two small devices, one answering port reads with a fixed byte and one counting
 * its events, make ownership visible. Tests give a claim back explicitly, by leaving its scope or
 * by overwriting it, then look for 0xFF from the emptied ports or for an event that must not come.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "machine/hardware/dma.h"
#include "machine/wiring.h"
#include "tests/machine/machine_fixture.h"

namespace machine::test {
namespace {

class Answers final : public PortDevice {
public:
    explicit Answers(uint8_t value) : value_(value) {}
    uint8_t Read(uint16_t) override { return value_; }
    void Write(uint16_t, uint8_t) override {}

private:
    uint8_t value_;
};

class Ticks final : public TimedDevice {
public:
    Nanoseconds NextEvent() const override { return next; }
    void AdvanceTo(Nanoseconds) override {
        ++events;
        // Asks for nothing more, so a device still being driven counts one event however far past
        // 1 ms the clock goes.
        next = kNever;
    }
    Nanoseconds next = kMillisecond;
    int events = 0;
};

TEST(Claims, PortsGoBackToTheEmptyBusButThoseClaimedSinceStayTheirNewDevices) {
    auto m = MakeMachine();
    Answers first(0x11), second(0x22);
    {
        Claim claim = m->ClaimPorts({0x300, 0x303}, &first);
        Claim overlap = m->ClaimPorts({0x302, 0x302}, &second);
        EXPECT_EQ(m->In(0x300), 0x11);
        EXPECT_EQ(m->In(0x302), 0x22);
        overlap.GiveBack();
        EXPECT_EQ(m->In(0x302), 0xFF);  // it was the second device's when given back
        Claim again = m->ClaimPorts({0x302, 0x302}, &second);
        // claim spans 0x300-0x303, but 0x302 has since been claimed afresh, so this must empty the
        // other three and leave that one.
        claim.GiveBack();
        EXPECT_EQ(m->In(0x302), 0x22);
    }
    for (uint16_t port = 0x300; port <= 0x303; ++port) EXPECT_EQ(m->In(port), 0xFF) << port;
}

TEST(Claims, DevicesThatComeAndGoNeverRunOutOfRoomInThePortMap) {
    auto m = MakeMachine();
    Answers resident(7);
    Claim residentPorts = m->ClaimPorts({0x60, 0x60}, &resident);
    for (int round = 0; round < 1000; ++round) {
        auto visitor = std::make_unique<Answers>(uint8_t(round));
        // Declared after visitor, so it is destroyed first and the ports are released before the
        // device is deleted.
        Claim visit = m->ClaimPorts({0x378, 0x37A}, visitor.get());
        ASSERT_EQ(m->In(0x379), uint8_t(round));
    }
    EXPECT_EQ(m->In(0x378), 0xFF);
    EXPECT_EQ(m->In(0x60), 7);
}

TEST(Claims, AMovedClaimIsGivenBackOnceByItsNewHolder) {
    int givenBack = 0;
    {
        Claim held;
        {
            Claim made([&] { ++givenBack; });
            // The move empties made, so its destructor at the brace below must not run the
            // callback.
            held = std::move(made);
        }
        EXPECT_EQ(givenBack, 0);
        Claim moved(std::move(held));
        EXPECT_EQ(givenBack, 0);
    }
    EXPECT_EQ(givenBack, 1);

    int replaced = 0;
    Claim target([&] { ++replaced; });
    target = Claim([] {});
    EXPECT_EQ(replaced, 1);  // what the target held goes when it takes another
}

TEST(Claims, ATimedDeviceWhoseClaimWentIsNoLongerDriven) {
    auto m = MakeMachine();
    Ticks kept, dropped;
    Claim keptEntry = m->AddTimedDevice(&kept);
    Claim droppedEntry = m->AddTimedDevice(&dropped);
    droppedEntry = Claim();
    m->AdvanceTo(2 * kMillisecond);
    EXPECT_EQ(kept.events, 1);
    EXPECT_EQ(dropped.events, 0);
}

TEST(Claims, ADeviceGivesEveryPortBackWhenItGoes) {
    auto m = MakeMachine();
    auto dma = std::make_unique<DmaController>(*m, kStandardPc.dma);
    // Shows the controller answering on a page port first; without that, 0xFF afterwards would
    // prove little.
    m->Out(0x83, 0x05);
    EXPECT_EQ(m->In(0x83), 0x05);
    dma.reset();
    EXPECT_EQ(m->In(0x0B), 0xFF);
    for (uint16_t page : kStandardPc.dma.pagePorts) EXPECT_EQ(m->In(page), 0xFF) << page;
}

}  // namespace
}  // namespace machine::test
