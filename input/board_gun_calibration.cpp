/*
 * Sets the aim offsets from shots at the middle of the screen, and prints the gun's setup.
 * LightGunCalibrate arms the board at a trigger pull, waits for the position and, when C was typed
 * beforehand, moves that gun's offsets in lightGun; Q ends the loop, and only then are the offsets
 * written to the file. The board must already be open, since its interrupt handler brings the
 * measurement in. LightGunReport sends its lines through ReportLine to stdout or to COM1.
 */
#include "input/board_gun_calibration.h"

#include <cstdarg>
#include <cstdio>

#include "input/board_gun.h"
#include "input/board_gun_config.h"
#include "machine/pc.h"
#include "movie/playback_clock.h"

namespace {

constexpr uint32_t kClockPerMs = 1193;  // playback clock units in a millisecond
constexpr uint16_t kCom1Data = 0x3F8;
constexpr uint16_t kCom1LineStatus = 0x3FD;
constexpr uint8_t kTransmitterEmpty = 0x20;
constexpr uint8_t kSerial9600N81 = 0xE3;

bool serialReady = false;

void WaitMs(uint32_t ms) {
    // Measured as time passed since the start: 250 ms is 298250 clock units.
    uint32_t start = MovieClock();
    while (MovieClock() - start < ms * kClockPerMs) machine::Idle();
}

// Needs a lower-case letter to compare with; a key of 0, for none typed, matches neither case.
bool IsKey(int key, char lower) { return key == lower || key == lower - 'a' + 'A'; }

// Waits for the transmitter to empty first, since a byte written too early could replace one not
// yet sent.
void SendSerial(char c) {
    while (!(machine::Inp(kCom1LineStatus) & kTransmitterEmpty)) machine::Idle();
    machine::Outp(kCom1Data, uint8_t(c));
}

void SerialLine(const char* text) {
    // The first line sent sets the port up; later ones skip the BIOS call.
    if (!serialReady) {
        machine::Regs r;
        r.ax = kSerial9600N81;  // AH = 0: initialise
        r.dx = 0;
        machine::Int86(0x14, r);
        serialReady = true;
    }
    for (const char* c = text; *c; ++c) {
        SendSerial(*c);
        if (*c == '\n') SendSerial('\r');
    }
}

// Formats one line of the report into 80 bytes and sends it where the report goes.
__attribute__((format(printf, 2, 3))) void ReportLine(int16_t toStdout, const char* format, ...) {
    char buffer[80];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (toStdout) {
        std::fputs(buffer, stdout);
    } else {
        SerialLine(buffer);
    }
}

}  // namespace

int16_t LightGunCalibrate(const char* name) {
    int key = 0;
    bool calibrated = false;
    for (;;) {
        int16_t t;
        while ((t = LightGunTriggers()) == 0 && !IsKey(key, 'q')) {
            // The key is kept until the next shot, so C is typed before the pull; a later key
            // replaces it.
            if (machine::KbHit()) key = machine::GetCh();
            machine::Idle();
        }
        if (IsKey(key, 'q')) break;
        LightGunArm(t);
        int16_t x, y;
        if (LightGunPosition(&x, &y, t) == 0 && IsKey(key, 'c')) {
            // With xMax 319, a shot read at x 165 gives dx = 165 - 159 = 6. LightGunPosition
            // subtracts the x offset, so the same aim then reads 159. It adds the y offset, hence
            // the opposite sign of dy.
            int16_t dx = int16_t(x - lightGun.xMax / 2);
            int16_t dy = int16_t(lightGun.yMax / 2 - y);
            if (t == 1) {
                lightGun.xOffsetA = int16_t(lightGun.xOffsetA + dx);
                lightGun.yOffsetA = int16_t(lightGun.yOffsetA + dy);
            } else if (t == 2) {
                lightGun.xOffsetB = int16_t(lightGun.xOffsetB + dx);
                lightGun.yOffsetB = int16_t(lightGun.yOffsetB + dy);
            }
            calibrated = true;
        } else {
            WaitMs(250);  // the hit mark would show here
        }
        // C holds for one shot, whether or not that shot could be measured.
        key = 0;
        // The trigger must be let go before the next round, or one pull would be measured again.
        WaitMs(100);
        while (LightGunTriggers() != 0) machine::Idle();
    }
    // When no shot calibrated anything, the file is left alone and the result is 0.
    return calibrated ? LightGunWriteCal(name) : 0;
}

void LightGunReport(int16_t toStdout) {
    const LightGunSetup& s = lightGun;
    ReportLine(toStdout, "tl: %d\n", s.tl);
    ReportLine(toStdout, "bl: %d\n", s.bl);
    ReportLine(toStdout, "lines per char: %d \n", s.linesPerChar);
    // int32_t need not be long, so the cast makes the argument match %ld.
    ReportLine(toStdout, "dot clocks per char: %ld\n", long(s.dotClocksPerChar));
    ReportLine(toStdout, "dot clocks per tic: %ld\n", long(s.dotClocksPerTic));
    ReportLine(toStdout, "h total: %ld\n", long(s.hTotal));
    ReportLine(toStdout, "master clocks per char: %ld\n", long(s.masterClocksPerChar));
    ReportLine(toStdout, "dot clocks per pixel: %ld\n", long(s.dotClocksPerPixel));
    ReportLine(toStdout, "vertical scale factor: %d\n", s.verticalScale);
    ReportLine(toStdout, "x min: %d\tx max: %d\n", s.xMin, s.xMax);
    ReportLine(toStdout, "y min: %d\ty max: %d\n", s.yMin, s.yMax);
    ReportLine(toStdout, "x offsetA: %d\ty offsetA: %d\n", s.xOffsetA, s.yOffsetA);
    ReportLine(toStdout, "x offsetB: %d\ty offsetB: %d\n", s.xOffsetB, s.yOffsetB);
    ReportLine(toStdout, "gun polarity: %d\n", s.gunPolarity);
    ReportLine(toStdout, "interupt IRQ #%d\n", s.irqNumber);
    ReportLine(toStdout, "board base address $%X\n", unsigned(s.baseAddress));
}
