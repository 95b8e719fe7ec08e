// guncal: makes GUN.CFG for the printer-port gun and lightgun.cal for the light-gun board, and
// prints the board's timing report. In a window the player aims at what the screen shows;
// --auto aims the emulated gun itself.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "draw/palette_registers.h"
#include "draw/screen.h"
#include "draw/video_mode.h"
#include "host/game_program.h"
#include "host/script_player.h"
#include "input/board_gun.h"
#include "input/board_gun_calibration.h"
#include "input/board_gun_config.h"
#include "input/printer_gun.h"
#include "input/printer_gun_calibration.h"
#include "input/printer_gun_config.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

// Exit status of a calibration that failed or was stopped; a wrong command line gives
// host::kBadHostUsage instead.
constexpr int kFailed = 1;
// VGA mode 13h has 320 x 200 pixels of one byte each, so filling the screen memory with one value
// gives an even picture.
constexpr uint8_t kGraphicsMode = 0x13;
constexpr uint8_t kTextMode = 0x03;
constexpr uint8_t kWhite = 15;  // of the mode's default palette

bool autoAim = false;
// What becomes of a GUN.CFG or lightgun.cal that exists, as the other tools treat their
// outputs: refused without -y (replace) or -n (keep, nothing done).
enum class Existing { kRefused, kReplaced, kKept };
Existing existing = Existing::kRefused;
bool quiet = false;  // -q: no line saying what was written

const char kUsage[] =
    "Usage: guncal gun|board|report [serial] [--auto] [-y|-n] [-q] [host options]\n"
    "Commands:\n"
    "  gun            calibrate the printer-port gun and write GUN.CFG\n"
    "  board          calibrate the light-gun board (c then a shot at the middle; q ends)\n"
    "                 and write lightgun.cal\n"
    "  report         print the light-gun board's timing report on standard output\n"
    "  report serial  send the timing report to the first serial port (see --com1)\n"
    "Options:\n"
    "  --auto         aim the emulated gun at each marker itself\n"
    "  -y, --overwrite   replace a GUN.CFG or lightgun.cal that exists\n"
    "  -n, --no-clobber  keep one that exists and do nothing\n"
    "  -q, --quiet       no line saying what was written\n";

void PrintUsage(const char*) { std::fputs(kUsage, stdout); }

int BadUsage(const std::string& what) {
    std::fprintf(stderr, "guncal: %s (see --help)\n", what.c_str());
    return host::kBadHostUsage;
}

std::string HostPathOf(const char* dosName) {
    return machine::Machine::Current().dos().HostPath(dosName);
}

// Whether the calibration may go on to write `dosName`; gives the status to end with
// otherwise.
std::optional<int> RefusedOutput(const char* dosName) {
    machine::DosFile* file = machine::Fopen(dosName, "r");
    if (!file) return std::nullopt;
    machine::Fclose(file);
    const std::string path = HostPathOf(dosName);
    if (existing == Existing::kReplaced) return std::nullopt;
    if (existing == Existing::kKept) {
        std::fprintf(stderr, "%s: exists; kept, nothing done\n", path.c_str());
        return 0;
    }
    std::fprintf(stderr, "guncal: %s: exists (-y replaces it, -n keeps it)\n", path.c_str());
    return kFailed;
}

// "cannot create PATH (REASON)", the reason as the system gave it when it did. The emulated
// DOS turns some refusals into its own codes before asking the system (a folder of that
// name): the system is then asked again, without creating anything.
std::string CannotCreate(const char* dosName, int error) {
    const std::string path = HostPathOf(dosName);
    if (error == 0) {
        int probe = open(path.c_str(), O_WRONLY);
        if (probe >= 0)
            close(probe);
        else
            error = errno;
    }
    std::string text = "cannot create " + path;
    if (error != 0) text += std::string(" (") + std::strerror(error) + ")";
    return text;
}

int Fail(const std::string& message) {
    SetVideoMode(kTextMode, 0);
    std::fprintf(stderr, "guncal: %s\n", message.c_str());
    return kFailed;
}

// Moves the pointer of the emulated machine. CalibrateGun installs it as gunMarkerShown, so the
// gun follows the markers without a player.
void AimAt(int16_t x, int16_t y) {
    machine::HostInput& input = machine::Machine::Current().input();
    input.x = x;
    input.y = y;
    input.onScreen = true;
}

int CalibrateGun() {
    if (std::optional<int> status = RefusedOutput(kGunConfigName)) return *status;
    SetVideoMode(kGraphicsMode, 0);
    flashColour = BrightestColour(16, 125);
    gunsPresent = GunDetect();
    if (!gunsPresent) return Fail("no gun box answers on the printer ports");
    FillFlashStrip(flashColour);
    if (autoAim) gunMarkerShown = AimAt;
    if (GunCalibrateAll() < 0) return Fail("the gun box stopped answering");
    errno = 0;
    if (GunConfigWrite(kGunConfigName) < 0) return Fail(CannotCreate(kGunConfigName, errno));
    SetVideoMode(kTextMode, 0);
    if (!quiet) std::printf("GUN.CFG written\n");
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
    if (std::optional<int> status = RefusedOutput(kLightGunCalName)) return *status;
    SetVideoMode(kGraphicsMode, 0);
    machine::DosFile* calibration = machine::Fopen(kLightGunCalName, "r");
    if (calibration) {
        machine::Fclose(calibration);
    } else {
        // A first calibration starts from the defaults.
        LightGunReadCal(nullptr);
        errno = 0;
        if (LightGunWriteCal(kLightGunCalName) != 0)
            return Fail(CannotCreate(kLightGunCalName, errno));
    }
    if (LightGunOpen(kLightGunCalName) != 0)
        return Fail("lightgun.cal names an unusable IRQ, or the display is no VGA");
    // The board's calibration makes no flash of its own: the sensor needs a bright screen.
    std::memset(machine::HostPtr(machine::FarPtr{kScreenSegment, 0}), kWhite, kScreenBytes);
    if (autoAim) PlayBoardCalibration(int16_t(lightGun.xMax / 2), int16_t(lightGun.yMax / 2));
    errno = 0;
    int16_t result = LightGunCalibrate(kLightGunCalName);
    int error = errno;
    LightGunClose();
    if (result != 0) return Fail(CannotCreate(kLightGunCalName, error));
    SetVideoMode(kTextMode, 0);
    if (!quiet) std::printf("lightgun.cal: x offset A %d, y offset A %d\n", lightGun.xOffsetA,
                lightGun.yOffsetA);
    return 0;
}

// The board is opened for its settings and closed again before the report is printed in text mode.
int Report(bool toSerial) {
    SetVideoMode(kGraphicsMode, 0);
    if (LightGunOpen(kLightGunCalName) != 0) {
        // A missing calibration does not end the report: the second open, without a file name,
        // takes the defaults. The notice goes to standard error so that it stays out of a
        // redirected report.
        std::fprintf(stderr, "guncal: lightgun.cal missing or unusable; the defaults are shown\n");
        if (LightGunOpen(nullptr) != 0) return Fail("the display is no VGA");
    }
    LightGunClose();
    SetVideoMode(kTextMode, 0);
    // 0 sends the report to the serial port, 1 to standard output.
    LightGunReport(toSerial ? 0 : 1);
    return 0;
}

int GuncalMain(int argc, char** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-y") {
            existing = Existing::kReplaced;
        } else if (arg == "-n") {
            existing = Existing::kKept;
        } else if (arg == "-q") {
            quiet = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return BadUsage("unknown option " + arg);
        } else {
            words.push_back(arg);
        }
    }
    if (words.empty()) return BadUsage("no command given (gun, board or report)");
    const std::string& task = words[0];
    bool serial = words.size() == 2 && words[1] == "serial";
    if (words.size() > (serial ? 2 : 1))
        return BadUsage("unexpected argument " + words[serial ? 2 : 1]);
    if (task == "gun" && !serial) return CalibrateGun();
    if (task == "board" && !serial) return CalibrateBoard();
    if (task == "report") return Report(serial);
    if (serial) return BadUsage("only report takes serial");
    return BadUsage("unknown command " + task);
}

// The window closed or the script ended the run before the calibration was done.
void StopFromHost() {
    // The run may be stopped in the middle of a calibration, with the screen still in graphics
    // mode.
    SetVideoMode(kTextMode, 0);
    std::fprintf(stderr, "guncal: stopped; nothing written\n");
    std::exit(kFailed);
}

}  // namespace

int main(int argc, char** argv) {
    // guncal's own long options: the host's option reader, which takes every other "--"
    // word, never sees them. The short ones come with the game's arguments.
    const struct {
        const char* name;
        const char* letter;
    } kOwnLongOptions[] = {{"--overwrite", "-y"}, {"--no-clobber", "-n"}, {"--quiet", "-q"}};
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--auto") == 0) {
            autoAim = true;
            continue;
        }
        char* arg = argv[i];
        for (const auto& own : kOwnLongOptions)
            if (i > 0 && std::strcmp(arg, own.name) == 0) arg = const_cast<char*>(own.letter);
        args.push_back(arg);
    }
    args.push_back(nullptr);
    return host::RunGameProgram(int(args.size()) - 1, args.data(), {GuncalMain, StopFromHost, PrintUsage});
}
