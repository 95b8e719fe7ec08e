/*
 * Checks the emulated BIOS data area, the equipment word and the keyboard. Keys are pushed as an
 * ASCII and scan code pair into one buffer, which GetCh and interrupt 0x16 both read. When the
 * buffer is empty a read lets machine time pass until the host, called at each retrace, pushes a
 * key.
 */
#include <gtest/gtest.h>

#include "machine/bios/bios.h"
#include "machine/bios/keyboard.h"
#include "tests/machine/machine_fixture.h"

namespace machine::test {
namespace {

// Real-mode addressing: the segment times 16 plus the offset gives the linear address.
uint32_t Bda(uint16_t offset) { return (uint32_t(kBiosDataSeg) << 4) + offset; }

TEST(Bios, DataAreaHoldsPrinterPortCrtcBaseAndTextMode) {
    auto m = MakeMachine();
    EXPECT_EQ(m->mem().Read16(Bda(bda::kPrinterPorts)), 0x378);
    EXPECT_EQ(m->mem().Read16(Bda(bda::kCrtcBase)), 0x3D4);
    EXPECT_EQ(m->mem().Read8(Bda(bda::kVideoMode)), 3);
}

TEST(Bios, EquipmentWordCountsPrinterPortsInBits15To14) {
    struct Case {
        uint16_t lpt1, lpt2, lpt3;
        int printers;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {0x378, 0, 0, 1}, {0x378, 0x278, 0, 2}, {0x3BC, 0x378, 0x278, 3}};
    for (const Case& c : cases) {
        auto m = MakeMachine();
        m->bios().SetPrinterPorts(c.lpt1, c.lpt2, c.lpt3);
        Regs r;
        m->SoftwareInterrupt(0x11, r);
        // Shifting out the low 14 bits leaves the count, so ports 0x378 and 0x278 give 2.
        EXPECT_EQ(r.ax >> 14, c.printers) << std::hex << c.lpt1 << " " << c.lpt2;
        EXPECT_EQ(r.ax & 0x3FFF, 0x0021);  // one floppy, 80 x 25 colour
    }
}

TEST(Keyboard, GetChGivesExtendedKeysAsZeroThenScanCode) {
    auto m = MakeMachine();
    Keyboard& kb = m->keyboard();
    kb.Push('a', 0x1E);
    kb.Push(0, scan::kUp);
    kb.Push(0xE0, scan::kCtrlLeft);
    kb.Push(27, scan::kEsc);
    EXPECT_TRUE(kb.KbHit());
    // Four keys take six reads. The prefix 0xE0 comes out as 0, just like the 0 of the up arrow,
    // and KbHit stays true between the two halves.
    const int expected[] = {'a', 0, scan::kUp, 0, scan::kCtrlLeft, 27};
    for (int key : expected) {
        EXPECT_TRUE(kb.KbHit());
        EXPECT_EQ(kb.GetCh(), key);
    }
    EXPECT_FALSE(kb.KbHit());
}

TEST(Keyboard, FullBufferDropsFurtherKeysAndKeepsTheFirstFifteen) {
    auto m = MakeMachine();
    Keyboard& kb = m->keyboard();
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.Push(uint8_t('a' + i), 0x1E));
    // The BIOS ring buffer has 16 places, and one stays empty to tell full from empty, so the
    // sixteenth key is turned away.
    EXPECT_FALSE(kb.Push('z', 0x2C));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(kb.GetCh(), 'a' + i);
    EXPECT_FALSE(kb.KbHit());
}

// Types a space at the given retrace, as the host does from its frame call.
class TypesAtRetrace final : public HostLink {
public:
    TypesAtRetrace(Machine& m, int retrace) : m_(m), retrace_(retrace) {}
    void OnRetrace() override {
        // The count equals retrace_ only once, so a single key is typed.
        if (++retraces_ == retrace_) m_.keyboard().Push(' ', scan::kSpace);
    }

private:
    Machine& m_;
    int retrace_;
    int retraces_ = 0;
};

TEST(Keyboard, GetChWaitsWhileTimePassesUntilTheHostTypesAKey) {
    auto m = MakeMachine(TimeMode::kFast);
    TypesAtRetrace host(*m, 3);
    m->SetHost(&host);
    EXPECT_EQ(m->keyboard().GetCh(), ' ');
    // The key comes with the third retrace, and the wait must end before the fourth.
    EXPECT_GE(m->Now(), 3 * kStandardPc.frame.retracePeriod);
    EXPECT_LT(m->Now(), 4 * kStandardPc.frame.retracePeriod);
}

TEST(Keyboard, BiosKeyWaitKeepsTheTimerTickingEvenWhenCalledWithInterruptsOff) {
    auto m = MakeMachine(TimeMode::kFast);
    TypesAtRetrace host(*m, 20);  // about 285 ms: five timer ticks
    m->SetHost(&host);
    // With interrupts left off the timer could not tick, so the service has to turn them on while
    // it waits. A tick takes about 55 ms, and 285 / 55 gives the five expected below.
    m->Cli();
    Regs r;
    m->SoftwareInterrupt(0x16, r);
    EXPECT_EQ(r.al(), ' ');
    EXPECT_GE(m->bios().TickCount(), 5u);
    EXPECT_FALSE(m->InterruptFlag());  // the caller's flags come back
}

TEST(Keyboard, BiosReadKeyServiceReturnsScanAndAscii) {
    auto m = MakeMachine();
    m->keyboard().Push(0, scan::kDown);
    Regs r;
    // Service 1 only looks: the key is still there for service 0, which removes it. Carry reports
    // an empty buffer.
    r.set_ah(0x01);
    m->SoftwareInterrupt(0x16, r);
    EXPECT_FALSE(r.carry);
    // The scan code is in the high byte, and the low byte is 0 because the key has no ASCII code.
    EXPECT_EQ(r.ax, scan::kDown << 8);
    r.set_ah(0x00);
    m->SoftwareInterrupt(0x16, r);
    EXPECT_EQ(r.ax, scan::kDown << 8);
    r.set_ah(0x01);
    m->SoftwareInterrupt(0x16, r);
    EXPECT_TRUE(r.carry);
}

}  // namespace
}  // namespace machine::test
