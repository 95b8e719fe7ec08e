/*
 * Measures where a light gun points and runs each shot as a small state machine. LightGunTrigger
 * is polled: a pull whitens the palette and arms the board, BoardInterrupt takes boardState from 1
 * to 3 and stores the counters, and LightGunPosition turns them into a pixel. boardState and the
 * latched values are what the handler and the polling code share. LightGunOpen must succeed before
 * the board is armed, and LightGunClose masks the IRQ and puts the old vector back.
 */
#include "input/board_gun.h"

#include "base/run_flags.h"
#include "draw/palette_registers.h"
#include "input/board_gun_config.h"
#include "machine/pc.h"
#include "movie/playback_clock.h"

LightGunSetup lightGun = {};
volatile int16_t boardState = 0;
int16_t lgState = 0;
int16_t lgGun = 0;
uint32_t lgReleaseDeadline = 0;
int16_t lgWeaponDown = 0;

namespace {

// Board registers, from the base address.
constexpr uint16_t kCounter0 = 0;
constexpr uint16_t kCounter1 = 1;
constexpr uint16_t kCounterControl = 3;
constexpr uint16_t kBoardControl = 4;
constexpr uint16_t kBoardStatus = 5;

constexpr uint8_t kSelectGunA = 0x01;
constexpr uint8_t kPolarityZero = 0x02;
constexpr uint8_t kPixelTwoDots = 0x10;
constexpr uint8_t kArm = 0x20;
constexpr uint8_t kFirstInterruptSeen = 0x80;

constexpr uint8_t kCounter0Mode5 = 0x3A;
constexpr uint8_t kCounter1Mode0 = 0x70;
constexpr uint8_t kLatchCounter1 = 0x40;
constexpr uint8_t kLatchCounter0 = 0x0A;
constexpr uint16_t kCounter0Start = 0xC400;
constexpr uint16_t kCounter1Start = 0xFFFF;

constexpr uint16_t kPicCommand = 0x20;
constexpr uint16_t kPicMask = 0x21;
constexpr uint8_t kEndOfInterrupt = 0x20;

// About 100 ms of the playback clock (65536 a BIOS tick).
constexpr uint32_t kReleaseDelay = 119331;
// A working board interrupts the second time within two frames of being armed (the next
// sync end, then at most one counter run); a quarter of a second is far beyond that.
constexpr uint32_t kMeasurementLimit = 298295;

uint16_t latchedCounter0 = 0;
uint16_t latchedCounter1 = 0;
uint8_t latchedStatus = 0;
uint32_t armedAt = 0;
machine::FarPtr savedVector;
bool handlerInstalled = false;

uint16_t Port(uint16_t offset) { return uint16_t(lightGun.baseAddress + offset); }
// The master controller's IRQs 0 to 7 arrive at vectors 8 to 15: IRQ 5 uses vector 13.
uint8_t InterruptVector() { return uint8_t(8 + lightGun.irqNumber); }
uint8_t IrqBit() { return uint8_t(1u << lightGun.irqNumber); }

bool MeasurementOverdue() { return MovieClock() - armedAt > kMeasurementLimit; }

// A counter gives its low byte, then its high byte, on one port: 0x34 then 0x12 is 0x1234. The
// handler latches first, so both bytes belong to one count.
uint16_t ReadCounter(uint16_t offset) {
    uint16_t low = machine::Inp(Port(offset));
    return uint16_t(low | (machine::Inp(Port(offset)) << 8));
}

void BoardInterrupt() {
    uint8_t status = machine::Inp(Port(kBoardStatus));
    switch (boardState) {
        case 1:
            machine::Outp(Port(kBoardControl), uint8_t(status | kFirstInterruptSeen));
            boardState = 2;
            break;
        case 2:
            machine::Outp(Port(kBoardControl), uint8_t(machine::Inp(Port(kBoardControl)) & ~kArm));
            // Both counts are latched before either is read, so the slower port reads do not come
            // between them.
            machine::Outp(Port(kCounterControl), kLatchCounter1);
            machine::Outp(Port(kCounterControl), kLatchCounter0);
            latchedCounter0 = ReadCounter(kCounter0);
            latchedCounter1 = ReadCounter(kCounter1);
            latchedStatus = status;
            // Set last: LightGunPosition takes the stored values as soon as it sees 3.
            boardState = 3;
            break;
        default:
            machine::Outp(Port(kBoardControl), uint8_t(machine::Inp(Port(kBoardControl)) & ~kArm));
            break;
    }
    // Each path ends here; without the acknowledgement the controller would hold back this IRQ and
    // those of lower priority.
    machine::Outp(kPicCommand, kEndOfInterrupt);
}

// Whether lightgun.cal holds what calibration gives: an IRQ of the master controller, the
// only one programmed and acknowledged, and offsets within one scan line across and one frame
// down, as the aim's corrections are. Beyond them every position would be wild.
bool CalibrationUsable() {
    if (lightGun.irqNumber < 0 || lightGun.irqNumber > 7) return false;
    const int32_t across = lightGun.hTotal * lightGun.dotClocksPerChar;
    const int32_t down = lightGun.bl;
    for (int32_t x : {lightGun.xOffsetA, lightGun.xOffsetB})
        if (x < -across || x > across) return false;
    for (int32_t y : {lightGun.yOffsetA, lightGun.yOffsetB})
        if (y < -down || y > down) return false;
    return true;
}

}  // namespace

// The checks come first, so on -1 this function has not touched the vector, the board or the IRQ
// mask.
int16_t LightGunOpen(const char* name) {
    if (LightGunProbeVideo() == -1) return -1;
    if (LightGunReadCal(name) == -1) return -1;
    if (!CalibrationUsable()) return -1;
    {
        machine::InterruptsOff off;
        savedVector = machine::DosGetVector(InterruptVector());
        machine::DosSetVector(InterruptVector(),
                              machine::HandlerAddress(BoardInterrupt, "LightGunInterrupt"));
        handlerInstalled = true;
    }
    uint8_t control = 0;
    if (lightGun.dotClocksPerPixel == 2) {
        control = kPixelTwoDots;
        lightGun.dotClocksPerTic = 4;
    } else {
        lightGun.dotClocksPerTic = 8;
    }
    if (lightGun.gunPolarity == 0) control += kPolarityZero;
    machine::Outp(Port(kBoardControl), control);
    // The IRQ is let through last, when handler and board are set up. With interrupts off, no
    // handler can change the mask between its read and its write.
    machine::InterruptsOff off;
    machine::Outp(kPicMask, uint8_t(machine::Inp(kPicMask) & ~IrqBit()));
    return 0;
}

void LightGunClose() {
    if (!handlerInstalled) return;
    machine::InterruptsOff off;
    // The board is disarmed and its IRQ masked before the old vector returns, so that the old
    // handler is not called for the gun.
    machine::Outp(Port(kBoardControl), uint8_t(machine::Inp(Port(kBoardControl)) & ~kArm));
    machine::Outp(kPicMask, uint8_t(machine::Inp(kPicMask) | IrqBit()));
    machine::DosSetVector(InterruptVector(), savedVector);
    handlerInstalled = false;
}

int16_t LightGunTriggers() {
    // The trigger bits, 2 and 3, read 0 when pulled: 0x08 gives ~2 & 3 = 1, gun A, and 0x0C gives
    // 0.
    return int16_t(~(machine::Inp(Port(kBoardControl)) >> 2) & 3);
}

void LightGunArm(int16_t gun) {
    uint8_t control = machine::Inp(Port(kBoardControl));
    // Values other than 1 select gun B, so 3 (both) measures B; LightGunPosition picks its offsets
    // the same way.
    control = gun == 1 ? uint8_t(control | kSelectGunA) : uint8_t(control & ~kSelectGunA);
    machine::Outp(Port(kBoardControl), control);
    armedAt = MovieClock();
    // Set before the arm bit, since an interrupt in state 0 would only disarm the board again.
    boardState = 1;
    machine::Outp(Port(kCounterControl), kCounter0Mode5);
    machine::Outp(Port(kCounter0), uint8_t(kCounter0Start));
    machine::Outp(Port(kCounter0), uint8_t(kCounter0Start >> 8));
    machine::Outp(Port(kCounterControl), kCounter1Mode0);
    machine::Outp(Port(kCounter1), uint8_t(kCounter1Start));
    machine::Outp(Port(kCounter1), uint8_t(kCounter1Start >> 8));
    machine::Outp(Port(kBoardControl), uint8_t(machine::Inp(Port(kBoardControl)) | kArm));
    machine::Inp(Port(kBoardStatus));
}

int16_t LightGunBusy() {
    return (boardState == 1 || boardState == 2) && !MeasurementOverdue();
}

int16_t LightGunPosition(int16_t* x, int16_t* y, int16_t gun) {
    *x = 0;
    *y = 0;
    if (boardState == 0) return -1;
    while (boardState != 3) {
        if (MeasurementOverdue()) {
            // No second interrupt: the board is gone or on another IRQ.
            machine::Outp(Port(kBoardControl),
                          uint8_t(machine::Inp(Port(kBoardControl)) & ~kArm));
            boardState = 0;
            return -1;
        }
        machine::Idle();
    }
    // A measurement can be read once; a second call without arming gives -1.
    boardState = 0;
    int16_t xOffset = gun == 1 ? lightGun.xOffsetA : lightGun.xOffsetB;
    int16_t yOffset = gun == 1 ? lightGun.yOffsetA : lightGun.yOffsetB;
    // Both counters run down, so start less latched is the count so far: 0xFFFF - 0xFF14 = 235
    // lines. With tl 35, no offset and a scale of 2, y is (235 - 35) / 2 = 100.
    int32_t ticks = int32_t(kCounter0Start) - latchedCounter0;
    uint16_t lines = uint16_t(kCounter1Start - latchedCounter1);
    if (latchedCounter0 == 0) return -1;  // the sensor saw no light
    *y = int16_t(uint16_t(yOffset + lines - lightGun.tl) / uint16_t(lightGun.verticalScale));
    int32_t chars = int32_t(uint16_t(lines - 2)) * lightGun.hTotal / lightGun.dotClocksPerPixel;
    *x = int16_t(ticks * lightGun.dotClocksPerTic - chars * lightGun.dotClocksPerChar - xOffset);
    if (*x < lightGun.xMin || *x > lightGun.xMax || *y < lightGun.yMin || *y > lightGun.yMax)
        return -1;
    return 0;
}

void LightGunStart() {
    lgState = 0;
    lgWeaponDown = 0;
    // Without a working board the game could not be played with it at all; a board that
    // opened can.
    if (LightGunOpen(kLightGunCalName) == 0) deviceReady = 1;
}

void LightGunStop() { LightGunClose(); }

int16_t LightGunTrigger(int16_t* x, int16_t* y) {
    switch (lgState) {
        case 0: {
            int16_t t = LightGunTriggers();
            if (t == 0) return 0;
            lgGun = t;
            lgReleaseDeadline = MovieClock() + kReleaseDelay;
            // The screen must turn white before the board is armed, so that the sensor has light
            // to find.
            SaveAndWhitenPalette();
            LightGunArm(t);
            lgState = 1;
            return 0;
        }
        case 1: {
            if (LightGunBusy()) return 0;  // the white frame is still being measured
            RestorePalette();
            // LightGunBusy has turned false, so this call does not wait: the counts are in or the
            // time limit has passed.
            int16_t r = LightGunPosition(x, y, lgGun);
            lgState = 2;
            if (r == 0) return 1;
            *x = -1;
            *y = -1;
            lgWeaponDown = 1;
            return 0;
        }
        // Holding the trigger pushes the deadline on. It must then read otherwise until the
        // deadline passes, about 100 ms, so a short bounce does not fire a second shot.
        default: {
            int16_t t = LightGunTriggers();
            if (t == lgGun) {
                lgReleaseDeadline = MovieClock() + kReleaseDelay;
            } else if (MovieClock() > lgReleaseDeadline) {
                lgState = 0;
            }
            return 0;
        }
    }
}

int16_t LightGunWeaponDown() {
    // Read and cleared together, so a miss is reported once.
    int16_t was = lgWeaponDown;
    lgWeaponDown = 0;
    return was;
}
