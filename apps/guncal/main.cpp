// guncal: makes GUN.CFG for the printer-port gun and lightgun.cal for the light-gun board, and
// prints the board's timing report. In a window the player aims at what the screen shows;
// --auto aims the emulated gun itself.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "draw/palette_registers.h"
#include "draw/screen.h"
#include "draw/video_mode.h"
#include "host/game_program.h"
#include "host/script_player.h"
#include "input/light_gun_board.h"
#include "input/light_gun_board_cal.h"
#include "input/light_gun_board_calibration.h"
#include "input/printer_gun.h"
#include "input/printer_gun_calibration.h"
#include "input/printer_gun_config.h"
#include "machine/pc.h"

namespace {

constexpr int kFailed = 1;
constexpr uint8_t kGraphicsMode = 0x13;
constexpr uint8_t kTextMode = 0x03;
constexpr uint8_t kWhite = 15;  // of the mode's default palette

bool autoAim = false;

const char kUsage[] =
    "Usage: guncal gun|board|report [serial] [--auto] [host options]\n"
    "Commands:\n"
    "  gun            calibrate the printer-port gun and write GUN.CFG\n"
    "  board          calibrate the light-gun board (c then a shot at the middle; q ends)\n"
    "                 and write lightgun.cal\n"
    "  report         print the light-gun board's timing report on standard output\n"
    "  report serial  send the timing report to the first serial port (see --com1)\n"
    "Options:\n"
    "  --auto         aim the emulated gun at each marker itself\n";

void Usage() { std::fputs(kUsage, stderr); }
void PrintUsage(const char*) { std::fputs(kUsage, stdout); }

int Fail(const char* message) {
    SetVideoMode(kTextMode, 0);
    std::fprintf(stderr, "guncal: %s\n", message);
    return kFailed;
}

void AimAt(int16_t x, int16_t y) {
    machine::HostInput& input = machine::Machine::Current().input();
    input.x = x;
    input.y = y;
    input.onScreen = true;
}

int CalibrateGun() {
    SetVideoMode(kGraphicsMode, 0);
    flashColour = BrightestColour(16, 125);
    gunsPresent = GunDetect();
    if (!gunsPresent) return Fail("no gun box answers on the printer ports");
    FillFlashStrip(flashColour);
    if (autoAim) gunMarkerShown = AimAt;
    if (GunCalibrateAll() < 0) return Fail("the gun box stopped answering");
    if (GunConfigWrite(kGunConfigName) < 0) return Fail("cannot create GUN.CFG");
    SetVideoMode(kTextMode, 0);
    std::printf("GUN.CFG written\n");
    return 0;
}

// The player's part for --auto: c, a shot at the middle of the screen, q.
void PlayBoardCalibration(int16_t middleX, int16_t middleY) {
    using host::ScriptAction;
    machine::Machine& pc = machine::Machine::Current();
    machine::Nanoseconds now = pc.Now();
    auto at = [now](int ms) { return now + ms * machine::kMillisecond; };
    auto key = [&at](int ms, ScriptAction action, const char* name) {
        host::ScriptEvent event{at(ms), action};
        event.key = name;
        return event;
    };
    std::vector<host::ScriptEvent> events = {
        key(100, ScriptAction::kKey, "c"),
        {at(100), ScriptAction::kMove, middleX, middleY},
        key(130, ScriptAction::kKeyUp, "c"),
        {at(150), ScriptAction::kPress},
        {at(300), ScriptAction::kRelease},
        key(700, ScriptAction::kKey, "q"),
        key(730, ScriptAction::kKeyUp, "q"),
    };
    // The tool's own keys: the player's bindings have no say in them.
    auto& controls = pc.Own<host::PlayerControls>(pc, host::InputMap(), host::PicturePoint{});
    pc.Own<host::ScriptPlayer>(pc, controls, std::move(events));
}

int CalibrateBoard() {
    SetVideoMode(kGraphicsMode, 0);
    machine::DosFile* existing = machine::Fopen(kLightGunCalName, "r");
    if (existing) {
        machine::Fclose(existing);
    } else {
        // A first calibration starts from the defaults.
        LightGunReadCal(nullptr);
        if (LightGunWriteCal(kLightGunCalName) != 0) return Fail("cannot create lightgun.cal");
    }
    if (LightGunOpen(kLightGunCalName) != 0)
        return Fail("lightgun.cal names an unusable IRQ, or the display is no VGA");
    // The board's calibration makes no flash of its own: the sensor needs a bright screen.
    std::memset(machine::HostPtr(machine::FarPtr{kScreenSegment, 0}), kWhite, kScreenBytes);
    if (autoAim) PlayBoardCalibration(int16_t(lightGun.xMax / 2), int16_t(lightGun.yMax / 2));
    int16_t result = LightGunCalibrate(kLightGunCalName);
    LightGunClose();
    if (result != 0) return Fail("cannot write lightgun.cal");
    SetVideoMode(kTextMode, 0);
    std::printf("lightgun.cal: x offset A %d, y offset A %d\n", lightGun.xOffsetA,
                lightGun.yOffsetA);
    return 0;
}

int Report(bool toSerial) {
    SetVideoMode(kGraphicsMode, 0);
    if (LightGunOpen(kLightGunCalName) != 0) {
        std::fprintf(stderr, "guncal: lightgun.cal missing or unusable; the defaults are shown\n");
        if (LightGunOpen(nullptr) != 0) return Fail("the display is no VGA");
    }
    LightGunClose();
    SetVideoMode(kTextMode, 0);
    LightGunReport(toSerial ? 0 : 1);
    return 0;
}

int GuncalMain(int argc, char** argv) {
    const char* task = argc >= 2 ? argv[1] : "";
    bool serial = argc >= 3 && std::strcmp(argv[2], "serial") == 0;
    if (argc > (serial ? 3 : 2)) {
        Usage();
        return host::kBadHostUsage;
    }
    if (std::strcmp(task, "gun") == 0 && !serial) return CalibrateGun();
    if (std::strcmp(task, "board") == 0 && !serial) return CalibrateBoard();
    if (std::strcmp(task, "report") == 0) return Report(serial);
    Usage();
    return host::kBadHostUsage;
}

// The window closed or the script ended the run before the calibration was done.
void StopFromHost() {
    SetVideoMode(kTextMode, 0);
    std::fprintf(stderr, "guncal: stopped; nothing written\n");
    std::exit(kFailed);
}

}  // namespace

int main(int argc, char** argv) {
    // --auto is guncal's own: the host's option reader never sees it.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--auto") == 0) {
            autoAim = true;
            continue;
        }
        args.push_back(argv[i]);
    }
    args.push_back(nullptr);
    return host::RunGameProgram(int(args.size()) - 1, args.data(), {GuncalMain, StopFromHost, PrintUsage});
}
