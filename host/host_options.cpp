/*
 * Turns command line arguments and settings file entries into HostOptions, both through the one
 * table kOptionTable, which also supplies the help text. Each row's function checks a value,
 * stores it and gives "" or what it expected instead. ParseCommandLine starts from a base set of
 * options, so RunGameProgram can parse once bare, load the settings, then parse again on top of
 * them and let the command line win. Arguments that do not start with "--" are passed on to the
 * game in their order.
 */
#include "host/host_options.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/decimal.h"
#include "machine/dos/dos.h"

namespace host {

namespace {

// The error_code form does not throw, so a missing path, a plain file and a path that cannot be
// examined all give the same message.
std::string NeedDirectory(const std::string& dir) {
    std::error_code error;
    return std::filesystem::is_directory(dir, error) ? "" : "no such directory";
}

std::string SetSpeed(HostOptions& options, const char* value) {
    if (std::strcmp(value, "real") == 0) {
        options.speed = machine::TimeMode::kReal;
    } else if (std::strcmp(value, "fast") == 0) {
        options.speed = machine::TimeMode::kFast;
    } else {
        return "expected real or fast";
    }
    return "";
}

std::string SetUntil(HostOptions& options, const char* value) {
    std::optional<uint32_t> ms = ParseDecimal(value);
    if (!ms) return "expected milliseconds of virtual time (a whole number)";
    // Zero counts as a value: LoadEvents asks only whether untilMs is set, so "--until 0" queues a
    // quit at time 0.
    options.untilMs = *ms;
    return "";
}

std::string SetMount(HostOptions& options, const char* value) {
    const char* expected = "expected a drive letter, \"=\" and a directory (C=DIR)";
    // The tests run left to right and stop at the first failure, so a value as short as "" or "C"
    // is not read past its terminator.
    if (!std::isalpha(static_cast<unsigned char>(value[0])) || value[1] != '=' || !value[2])
        return expected;
    // "c=games" becomes drive 'C' on "games".
    MountOption mount{char(std::toupper(static_cast<unsigned char>(value[0]))), value + 2};
    if (std::string error = NeedDirectory(mount.dir); !error.empty()) return error;
    // Mounts add up instead of replacing each other. Those of the settings file are already in the
    // list when the command line is parsed, and StartMachine mounts them in list order.
    options.mounts.push_back(mount);
    return "";
}

std::string SetMem(HostOptions& options, const char* value) {
    std::optional<uint32_t> kb = ParseDecimal(value, machine::Dos::kMaxFreeConventionalKb);
    if (!kb)
        return "expected KB of free conventional memory, 0 to " +
               std::to_string(machine::Dos::kMaxFreeConventionalKb);
    options.memKb = *kb;
    return "";
}

// "A220,I7,D1": any of the card's base port (hexadecimal), IRQ and DMA channel.
std::string SetSoundCard(HostOptions& options, const char* value) {
    const char* expected = "expected A<hex port>,I<irq 0-15>,D<dma 0-3>, e.g. A220,I7,D1";
    // Starts from the defaults, not from options.soundCard: "I5" alone changes the IRQ and puts
    // the port and DMA channel back to their defaults.
    SoundCardOption card;
    std::string_view rest = value;
    if (rest.empty()) return expected;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        std::string_view field = rest.substr(0, comma);
        // Without the npos test the last field would add 1 to npos, wrap to 0 and parse the same
        // text for ever.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // A field needs its letter and at least one digit, which also refuses the empty field in
        // "A220,,I7" and keeps field[0] below in range.
        if (field.size() < 2) return expected;
        std::string_view digits = field.substr(1);
        switch (std::toupper(static_cast<unsigned char>(field[0]))) {
            case 'A': {
                // Checked before the conversion so that std::stoul cannot throw: there is at least
                // one digit, at most four, and no sign, blank or "0x" gets through.
                if (digits.size() > 4 || digits.find_first_not_of("0123456789abcdefABCDEF") !=
                                             std::string_view::npos)
                    return expected;
                unsigned long port = std::stoul(std::string(digits), nullptr, 16);
                // "A220" gives 0x220, which is 544. The upper limit leaves room for 15 more ports
                // above the base: 0xFFF0 + 15 is 0xFFFF, the last 16-bit port.
                if (port == 0 || port > 0xFFF0) return expected;
                card.port = uint16_t(port);
                break;
            }
            case 'I': {
                std::optional<uint32_t> irq = ParseDecimal(digits, 15);
                if (!irq) return expected;
                card.irq = int(*irq);
                break;
            }
            case 'D': {
                std::optional<uint32_t> dma = ParseDecimal(digits, 3);
                if (!dma) return expected;
                card.dma = int(*dma);
                break;
            }
            default:
                return expected;
        }
    }
    // Stored only once every field has passed, so a bad value leaves the options as they were. The
    // whole struct is replaced, `present` included, so --sb and --no-sb depend on their order.
    options.soundCard = card;
    return "";
}

std::string SetScale(HostOptions& options, const char* value) {
    std::optional<uint32_t> scale = ParseDecimal(value, kMaxScale);
    // ParseDecimal checks only the upper limit, so zero has to be refused here.
    if (!scale || *scale == 0)
        return "expected window pixels per picture pixel, 1 to " + std::to_string(kMaxScale);
    options.scale = *scale;
    return "";
}

std::string SetAspect(HostOptions& options, const char* value) {
    if (std::strcmp(value, "4:3") == 0) {
        options.aspect = Aspect::k4x3;
    } else if (std::strcmp(value, "1:1") == 0) {
        options.aspect = Aspect::k1x1;
    } else {
        return "expected 4:3 or 1:1";
    }
    return "";
}

std::string SetBorder(HostOptions& options, const char* value) {
    std::optional<uint32_t> border = ParseDecimal(value, kMaxBorder);
    if (!border) return "expected window pixels, 0 to " + std::to_string(kMaxBorder);
    options.border = *border;
    return "";
}

std::string SetVolume(HostOptions& options, const char* value) {
    std::optional<uint32_t> volume = ParseDecimal(value, 100);
    if (!volume) return "expected a volume of 0 to 100";
    options.volume = *volume;
    return "";
}

std::string SetRecord(HostOptions& options, const char* value) {
    // An empty name means no recording to OpenRecording, so "--record=" would otherwise be ignored
    // without a word.
    if (!*value) return "expected a folder, or a video file such as play.mkv";
    options.record = value;
    return "";
}

std::string SetSeed(HostOptions& options, const char* value) {
    std::optional<uint32_t> seconds = ParseDecimal(value);
    if (!seconds) return "expected seconds since 1970 (a whole number)";
    // As with --until, zero is a real value: it sets the clock to the start of 1970 and does not
    // mean "no seed".
    options.seed = *seconds;
    return "";
}

// A flag alone, or with "yes" or "no".
std::string SetFlag(bool& flag, const char* value, bool meaning = true) {
    // `meaning` is what a yes stores. --no-sb passes false for the card's `present`, so "--no-sb"
    // stores false and "--no-sb=no" stores true.
    if (!*value || std::strcmp(value, "yes") == 0) {
        flag = meaning;
    } else if (std::strcmp(value, "no") == 0) {
        flag = !meaning;
    } else {
        return "expected yes or no";
    }
    return "";
}

// One option. A null valueName also tells the parser not to take the next argument as a value, and
// `setting` comes last so that a row can leave it out and be a setting.
struct OptionRow {
    const char* name;
    const char* valueName;  // null for an option without a value
    const char* help;
    // Stores the value; gives what was expected when the value is bad, else "".
    std::string (*apply)(HostOptions& options, const char* value);
    // Whether the settings file holds it (a flag of these also takes "=yes" and "=no").
    bool setting = true;
};

// Names keep their leading "--": SettingOptions cuts off two characters and ApplySetting puts them
// back. The order here is the order of the --help list.
const OptionRow kOptionTable[] = {
    {"--help", nullptr, "print these options and stop",
     [](HostOptions& o, const char*) { o.help = true; return std::string(); }, false},
    {"--version", nullptr, "print the version and stop",
     [](HostOptions& o, const char*) { o.version = true; return std::string(); }, false},
    {"--print-config", nullptr, "print the settings in effect, as a settings file, and stop",
     [](HostOptions& o, const char*) { o.printConfig = true; return std::string(); }, false},
    {"--dir", "DIR", "game directory: the program's current directory and every drive",
     [](HostOptions& o, const char* v) { o.dir = v; return NeedDirectory(o.dir); }},
    {"--headless", nullptr, "no window and no sound device",
     [](HostOptions& o, const char* v) { return SetFlag(o.headless, v); }},
    {"--speed", "real|fast", "time runs with the clock (default) or as fast as it can",
     SetSpeed},
    {"--until", "MS", "end the program after MS milliseconds of virtual time", SetUntil},
    {"--script", "FILE", "play the input events of FILE",
     [](HostOptions& o, const char* v) { o.scriptFile = v; return std::string(); }},
    {"--trace", "FILE", "write the trace to FILE (\"-\": standard error)",
     [](HostOptions& o, const char* v) { o.traceFile = v; return std::string(); }},
    {"--com1", "FILE", "write what the game sends to the first serial port to FILE",
     [](HostOptions& o, const char* v) { o.com1File = v; return std::string(); }},
    {"--mount", "X=DIR", "drive X of the emulated DOS is DIR (may be repeated)", SetMount},
    {"--mem", "KB", "free conventional memory when the game starts (default 600)", SetMem},
    {"--sb", "A220,I7,D1", "the Sound Blaster's base port, IRQ and DMA channel", SetSoundCard},
    {"--no-sb", nullptr, "a machine without a sound card",
     [](HostOptions& o, const char* v) { return SetFlag(o.soundCard.present, v, false); }},
    {"--audio-out", "FILE.wav", "write the sound card and the speaker to FILE.wav",
     [](HostOptions& o, const char* v) { o.audioOut = v; return std::string(); }},
    {"--scale", "N", "window pixels per picture pixel (default: the largest that fits)",
     SetScale},
    {"--aspect", "4:3|1:1", "shape of the picture's pixels (default 4:3)", SetAspect},
    {"--fullscreen", nullptr, "start in full screen (F11 and Alt+Enter switch)",
     [](HostOptions& o, const char* v) { return SetFlag(o.fullscreen, v); }},
    {"--border", "N", "a white frame of N window pixels around the picture", SetBorder},
    {"--volume", "0..100", "sound volume in per cent (default 100)", SetVolume},
    {"--mute", nullptr, "no sound",
     [](HostOptions& o, const char* v) { return SetFlag(o.mute, v); }},
    {"--record", "DIR|FILE.mkv",
     "a PNG of every new frame in DIR (made when missing), named by its time in ms; or the "
     "frames and sound as one video file",
     SetRecord},
    {"--seed", "N", "start the emulated clock at N seconds since 1970 (repeatable draws)",
     SetSeed},
};

const OptionRow* FindOption(const char* name) {
    for (const OptionRow& row : kOptionTable)
        if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

// "-x" and a lone "-" belong to the game, while a bare "--" counts as a host option and is refused
// as unknown. An empty argument is fine, since arg[1] is read only after a '-'.
bool IsHostOption(const char* arg) { return arg[0] == '-' && arg[1] == '-'; }

}  // namespace

// Stops at the first error, with the options before it already stored, so `error` has to be looked
// at before the options are used. gameArgs holds the pointers from argv, not copies of the text,
// so argv has to outlive the result.
CommandLine ParseCommandLine(int argc, char** argv, const HostOptions& base) {
    CommandLine line;
    line.options = base;
    if (argc > 0) line.gameArgs.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!IsHostOption(arg)) {
            line.gameArgs.push_back(argv[i]);
            continue;
        }
        // "--name=value" as well as "--name value".
        const char* equals = std::strchr(arg, '=');
        // Only the first "=" splits, so "--mount=C=games" gives the name "--mount" and the value
        // "C=games".
        const std::string name = equals ? std::string(arg, equals) : std::string(arg);
        const OptionRow* row = FindOption(name.c_str());
        // A flag takes "=" only when it is a setting: "--mute=no" passes, "--help=yes" is an
        // unknown option.
        if (!row || (equals && !row->valueName && !row->setting)) {
            line.error = "unknown option " + std::string(arg) + " (see --help)";
            return line;
        }
        const char* value = "";
        if (equals) {
            value = equals + 1;
        } else if (row->valueName) {
            // A following host option is not taken for a forgotten value.
            if (i + 1 >= argc || IsHostOption(argv[i + 1])) {
                line.error = name + " needs a value: " + row->valueName;
                return line;
            }
            // The value is used up here so that the loop does not pass it to the game. A single
            // dash is accepted, as "--trace -" needs; a value that itself starts with "--" has to
            // be written as "--name=value".
            value = argv[++i];
        }
        if (std::string expected = row->apply(line.options, value); !expected.empty()) {
            line.error = name + " " + value + ": " + expected;
            return line;
        }
    }
    // The game gets an argv that ends in a null pointer, as C programs expect; RunGameProgram
    // takes one off the size for argc.
    line.gameArgs.push_back(nullptr);
    return line;
}

std::vector<SettingOption> SettingOptions() {
    std::vector<SettingOption> settings;
    for (const OptionRow& row : kOptionTable)
        if (row.setting) settings.push_back({row.name + 2, row.valueName, row.help});
    return settings;
}

std::string ApplySetting(HostOptions& options, const std::string& name, const std::string& value) {
    const OptionRow* row = FindOption(("--" + name).c_str());
    // Options that only print and stop, such as "help", are in the table but are refused as keys
    // of the file.
    if (!row || !row->setting) return "not a setting";
    // A flag's value is not optional in the file.
    if (!row->valueName && value.empty()) return "expected yes or no";
    // The same function as for the command line, so both accept the same values and give the same
    // messages.
    return row->apply(options, value.c_str());
}

void PrintHostOptions(std::FILE* out) {
    for (const OptionRow& row : kOptionTable) {
        std::string usage = row.name;
        if (row.valueName) usage += std::string(" ") + row.valueName;
        // Usage is padded to 20 columns but not cut: "--record DIR|FILE.mkv" has 21 characters and
        // pushes its help text one column to the right.
        std::fprintf(out, "  %-20s %s\n", usage.c_str(), row.help);
    }
}

}  // namespace host
