// The host's own command-line options. They all begin with "--", so the game's option reader
// (which looks only at "-" and a letter) never takes them; the host takes them out of the
// argument list before the game sees it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/input_map.h"
#include "machine/machine.h"

namespace host {

// A drive letter of the emulated DOS given its own host directory.
struct MountOption {
    char drive = 'C';
    std::string dir;
    friend bool operator==(const MountOption&, const MountOption&) = default;
};

// The emulated Sound Blaster: left out, or at its base port, IRQ and 8-bit DMA channel.
struct SoundCardOption {
    bool present = true;
    uint16_t port = machine::kStandardPc.soundBlaster.base;
    int irq = machine::kStandardPc.soundBlaster.irq;
    int dma = machine::kStandardPc.soundBlaster.dma;
    friend bool operator==(const SoundCardOption&, const SoundCardOption&) = default;
};
// How the picture's pixels are shaped in the window: 4:3 stretches the 200 rows to the
// height of 240, as a VGA monitor showed them; 1:1 keeps square pixels.
enum class Aspect { k4x3, k1x1 };

// Limits of the window options: beyond them no display could show the window.
constexpr uint32_t kMaxScale = 16;
constexpr uint32_t kMaxBorder = 200;

struct HostOptions {
    bool help = false;
    bool version = false;
    bool printConfig = false;
    std::string dir = ".";  // the game directory: current directory and default mount
    bool headless = false;
    machine::TimeMode speed = machine::TimeMode::kReal;
    std::optional<uint32_t> untilMs;  // end the program at this virtual time
    std::string scriptFile;
    std::string traceFile;  // "-" for standard error
    std::string com1File;   // where the first serial port's output goes; empty: nowhere
    std::vector<MountOption> mounts;
    uint32_t memKb = machine::kDefaultFreeConventionalKb;  // free conventional memory
    SoundCardOption soundCard;
    std::string audioOut;  // WAV file of the card and the speaker
    // The window.
    uint32_t scale = 0;  // window pixels per picture pixel; 0: the largest that fits
    Aspect aspect = Aspect::k4x3;
    bool fullscreen = false;
    uint32_t border = 0;  // white frame around the picture, in window pixels
    // The sound device.
    uint32_t volume = 100;  // per cent
    bool mute = false;
    std::string record;  // a folder for a PNG of every new frame, or a video file
    // The emulated time of day at start, in seconds since 1970: the game seeds its random
    // draws from it, so a fast run with the same seed and input repeats exactly.
    std::optional<uint32_t> seed;
    InputMap inputMap;  // held in the settings file only
    friend bool operator==(const HostOptions&, const HostOptions&) = default;
};

struct CommandLine {
    HostOptions options;
    // argv[0] and the game's own arguments, in their order, ended by a null pointer.
    std::vector<char*> gameArgs;
    std::string error;  // empty when every host option was good
};

// The command line over `base` (the settings file's): a host option given wins over it. A
// flag takes "=yes" or "=no" too ("--fullscreen=no"), to undo a setting of the file.
CommandLine ParseCommandLine(int argc, char** argv, const HostOptions& base = {});

// A host option that the settings file holds too: all but those that stop the program.
struct SettingOption {
    std::string name;       // without "--"
    const char* valueName;  // null for a flag, whose value is yes or no
    const char* help;
};
std::vector<SettingOption> SettingOptions();
// Stores a setting's value (a flag's "yes" or "no"); gives what was expected when the value
// is bad, else "".
std::string ApplySetting(HostOptions& options, const std::string& name, const std::string& value);

// The host options, one a line, for --help.
void PrintHostOptions(std::FILE* out);

}  // namespace host
