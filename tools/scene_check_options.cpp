/*
 * Turns the command line into a SceneCheckOptions in two stages. ReadSceneCheckOptions parses and
 * cross-checks the arguments, and yields nothing once a usage message has gone to standard error.
 * ReadSceneCheckCommand turns that into an exit status, prints the help or version text on
 * standard output, or hands the options to its caller. Parsing runs on getopt_long and its global
 * optind, so two threads must not do it at once.
 */
#include "tools/scene_check_options.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>

namespace {

// Values from 256 up lie outside the character codes, so none can be mistaken for the '?' that
// getopt_long returns on a bad option.
enum LongOnly { kDir = 256, kGame, kGraph, kWerror, kHelp, kVersion };
const option kOptions[] = {
    {"dir", required_argument, nullptr, kDir},
    {"game", required_argument, nullptr, kGame},
    {"graph", required_argument, nullptr, kGraph},
    {"werror", no_argument, nullptr, kWerror},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

bool Usage(const char* message, const char* what = "") {
    std::fprintf(stderr, "scenecheck: %s%s (--help lists the options)\n", message, what);
    return false;
}

// The length test comes first because size() - n is unsigned and would wrap for a text shorter
// than the ending.
bool EndsWith(const std::string& text, const char* end) {
    size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

std::optional<SceneCheckOptions> ReadSceneCheckOptions(int argc, char** argv) {
    SceneCheckOptions options;
    // optind is global, so setting it to 1 lets a second reading in the same process start over;
    // opterr at 0 leaves the error message to Usage alone.
    optind = 1;
    opterr = 0;
    int code;
    while ((code = getopt_long(argc, argv, "", kOptions, nullptr)) != -1) {
        switch (code) {
            case kDir:
                options.dir = optarg;
                break;
            case kGame:
                // Comparing the whole text refuses 12 or 2x, so the first character alone gives
                // the number below: '2' - '0' is 2.
                if (std::strcmp(optarg, "1") != 0 && std::strcmp(optarg, "2") != 0) {
                    Usage("--game takes 1 or 2, not ", optarg);
                    return std::nullopt;
                }
                options.game = optarg[0] - '0';
                break;
            case kGraph:
                options.graph = optarg;
                if (!EndsWith(options.graph, ".dot") && !EndsWith(options.graph, ".svg")) {
                    Usage("--graph writes a .dot or an .svg file, not ", optarg);
                    return std::nullopt;
                }
                break;
            case kWerror:
                options.werror = true;
                break;
            case kHelp:
                options.help = true;
                // Leaves before the checks at the end, so --help works without --dir or a scene
                // file; arguments after it go unread.
                return options;
            case kVersion:
                options.version = true;
                return options;
            default:
                Usage("unknown option or missing value: ", argv[optind - 1]);
                return std::nullopt;
        }
    }
    for (; optind < argc; ++optind) {
        if (!options.sceneFile.empty()) {
            Usage("one scene file at a time: ", argv[optind]);
            return std::nullopt;
        }
        options.sceneFile = argv[optind];
    }
    // Equal means both empty or both given; either is refused, so exactly one is set from here on.
    if (options.dir.empty() == options.sceneFile.empty()) {
        Usage("give either --dir DIR or a scene file");
        return std::nullopt;
    }
    // With --dir the game may stay 0, which the caller must be ready for.
    if (!options.sceneFile.empty() && options.game == 0) {
        Usage("a scene file alone needs --game 1 or 2");
        return std::nullopt;
    }
    return options;
}

void PrintSceneCheckHelp() {
    std::fputs(
        "Usage: scenecheck --dir DIR [--game 1|2] [options]\n"
        "       scenecheck FILE.scn --game 1|2 [options]\n"
        "Checks a game directory (its configuration file, scene file, library or movies,\n"
        "buffer file and asset files) or a scene file alone, and reports every problem as\n"
        "  file:line: error|warning: text\n"
        "  --dir DIR        the game directory; the game is the one whose configuration\n"
        "                   file (DUSKRA.CFG or DUSKRA2.CFG) it holds, unless --game says\n"
        "  --game 1|2       the first or the second game's rules\n"
        "  --graph FILE     write the scene graph: FILE.dot for Graphviz, or FILE.svg\n"
        "                   drawn by Graphviz's dot when it is installed\n"
        "  --werror         warnings count as errors\n"
        "  --help, --version\n"
        "Exit status: 0 no error (warnings allowed), 1 errors found, 2 usage error.\n",
        stdout);
}

void PrintSceneCheckVersion() { std::puts("scenecheck 1.0"); }

}  // namespace

// *options is written only when nothing is returned; on any exit status it keeps what it held.
std::optional<int> ReadSceneCheckCommand(int argc, char** argv, SceneCheckOptions* options) {
    std::optional<SceneCheckOptions> read = ReadSceneCheckOptions(argc, argv);
    if (!read) return kCheckUsageError;
    if (read->help) {
        PrintSceneCheckHelp();
        return kCheckClean;
    }
    if (read->version) {
        PrintSceneCheckVersion();
        return kCheckClean;
    }
    *options = *read;
    return std::nullopt;
}
