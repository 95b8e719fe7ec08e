// assettool: makes the game's pictures and sounds from PNG and WAV files, and turns them
// back into PNG and WAV for a look.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/asset_tool.h"

namespace {

const char kUsage[] =
    "usage: assettool COMMAND ARGUMENTS\n"
    "  ani OUT.ani FRAME.png...  [--palette FIRST,COUNT] [--transparent INDEX]\n"
    "      an animation of up to 50 indexed PNG frames; pixels of the transparent index\n"
    "      (default 0) are left out; the palette part is the frames' entries FIRST to\n"
    "      FIRST + COUNT - 1 (default none)\n"
    "  vga OUT.vga PICTURE.png  [--palette FIRST,COUNT]\n"
    "      the background, an indexed PNG of at most 320 x 200 (default palette 16,240)\n"
    "  sound OUT.8b SOUND.wav\n"
    "      a sound effect from an 8-bit mono WAV file, shorter than 64 KiB\n"
    "  show-ani IN.ani PREFIX    one PNG per frame: PREFIX00.png, PREFIX01.png, ...\n"
    "  show-vga IN.vga OUT.png\n"
    "  show-sound IN.8b OUT.wav  [--rate HZ]  (default 11000)\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Positionals and the values of the given options.
struct Arguments {
    std::vector<std::string> positionals;
    std::string palette, transparent, rate;
};

Arguments Parse(int argc, char** argv) {
    Arguments args;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        std::string* value = arg == "--palette"       ? &args.palette
                             : arg == "--transparent" ? &args.transparent
                             : arg == "--rate"        ? &args.rate
                                                      : nullptr;
        if (!value && arg.rfind("--", 0) == 0) throw UsageError("unknown option " + arg);
        if (!value) {
            args.positionals.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) throw UsageError(arg + " needs a value");
        *value = argv[++i];
    }
    return args;
}

long Number(const std::string& option, const std::string& text, long low, long high) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high)
        throw UsageError(option + " takes a number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + text + "\"");
    return value;
}

PaletteRange ParsePalette(const std::string& text, PaletteRange fallback) {
    if (text.empty()) return fallback;
    size_t comma = text.find(',');
    if (comma == std::string::npos) throw UsageError("--palette takes FIRST,COUNT");
    return {int(Number("--palette", text.substr(0, comma), 0, 255)),
            int(Number("--palette", text.substr(comma + 1), 0, 255))};
}

void Need(const Arguments& args, size_t least, size_t most) {
    if (args.positionals.size() < least || args.positionals.size() > most)
        throw UsageError("wrong number of arguments");
}

int Run(const std::string& command, const Arguments& a) {
    const auto& p = a.positionals;
    if (command == "ani") {
        Need(a, 2, 1000);
        int transparent =
            a.transparent.empty() ? 0 : int(Number("--transparent", a.transparent, 0, 255));
        MakeAni({p.begin() + 1, p.end()}, p[0], ParsePalette(a.palette, {}), transparent);
    } else if (command == "vga") {
        Need(a, 2, 2);
        MakeBackground(p[1], p[0], ParsePalette(a.palette, {16, 240}));
    } else if (command == "sound") {
        Need(a, 2, 2);
        MakeSound(p[1], p[0]);
    } else if (command == "show-ani") {
        Need(a, 2, 2);
        ShowAni(p[0], p[1]);
    } else if (command == "show-vga") {
        Need(a, 2, 2);
        ShowBackground(p[0], p[1]);
    } else if (command == "show-sound") {
        Need(a, 2, 2);
        ShowSound(p[0], p[1], a.rate.empty() ? 11000 : int(Number("--rate", a.rate, 1000, 48000)));
    } else {
        throw UsageError("unknown command " + command);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    try {
        return Run(argv[1], Parse(argc, argv));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "assettool %s: %s (see assettool --help)\n", argv[1], e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assettool %s: %s\n", argv[1], e.what());
    }
    return 1;
}
