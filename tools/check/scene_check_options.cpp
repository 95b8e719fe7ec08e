/*
 * Declares the command's options, turns a parsed line into a checked SceneCheckOptions, and turns
 * such a structure back into arguments. Reading copies the values, refuses the first bad one it
 * meets, and tests combinations once the fields they depend on are filled in. Writing leaves out
 * whatever equals its default, so that reading the arguments again yields the same fields. A new
 * option therefore has to be added in all three places.
 */
#include "tools/check/scene_check_options.h"

#include <cctype>
#include <cstdlib>

#include "machine/dos/dos.h"

namespace {

// The size test comes first because the subtraction would wrap round for a text shorter than the
// ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

Tool SceneCheckTool(int (*run)(const CommandLine& line)) {
    ToolCommand check;
    check.synopsis = "(--dir DIR [--game 1|2] | FILE.scn --game 1|2) [options]";
    check.summary = "Checks a game directory, or a scene file alone, and reports every problem.";
    check.details =
        "A directory's configuration file, scene file, library or movies, buffer file and\n"
        "asset files are all checked; each problem is one line\n"
        "  file:line: error|warning: text\n"
        "Without --game a directory's game is the one whose configuration file (DUSKRA.CFG\n"
        "or DUSKRA2.CFG) it holds.\n"
        "Exit status: 0 no error (warnings allowed), 1 errors found, 2 usage error.\n";
    check.options = {
        {"dir", 0, "DIR", "the game directory"},
        {"game", 0, "1|2", "the first or the second game's rules"},
        {"graph", 0, "FILE", "write the scene graph: FILE.dot, or FILE.svg drawn by Graphviz"},
        {"all-jumps", 0, "",
         "the graph draws each rule jump from each scene, not one node for each rule op"},
        {"werror", 0, "", "warnings count as errors"},
        {"mem", 0, "KB",
         "conventional memory the game is left, 0 to 636 (default 600): a game that does not "
         "fit is an error"},
    };
    check.run = run;
    return Tool{"scenecheck", "checks a game's scene file and the files it names", {check}};
}

SceneCheckOptions ReadSceneCheckOptions(const CommandLine& line) {
    SceneCheckOptions options;
    // An empty value ends up the same as a missing option, so --dir with an empty string does not
    // count as a directory.
    options.dir = line.Value("dir").value_or("");
    options.graph = line.Value("graph").value_or("");
    options.werror = line.Has("werror");
    options.allJumps = line.Has("all-jumps");
    if (std::optional<std::string> mem = line.Value("mem")) {
        const uint32_t most = machine::Dos::kMaxFreeConventionalKb;
        char* end = nullptr;
        unsigned long kb = std::strtoul(mem->c_str(), &end, 10);
        // strtoul alone would accept a leading blank or sign and wrap -1 to a huge number, hence
        // the digit test. 600K stops at the K, so *end is not zero; a number too large comes back
        // as the greatest unsigned long and exceeds the limit.
        if (mem->empty() || *end || !std::isdigit(uint8_t((*mem)[0])) || kb > most)
            throw UsageError("--mem takes KB of free conventional memory, 0 to " +
                             std::to_string(most) + ", not " + *mem);
        options.memKb = uint32_t(kb);
    }
    if (std::optional<std::string> game = line.Value("game")) {
        if (*game != "1" && *game != "2") throw UsageError("--game takes 1 or 2, not " + *game);
        options.game = (*game)[0] - '0';
    }
    if (!options.graph.empty() && !EndsWith(options.graph, ".dot") &&
        !EndsWith(options.graph, ".svg"))
        throw UsageError("--graph writes a .dot or an .svg file, not " + options.graph);
    if (options.allJumps && options.graph.empty())
        throw UsageError("--all-jumps draws the graph of --graph FILE");
    const std::vector<std::string>& files = line.positionals();
    if (files.size() > 1) throw UsageError("one scene file at a time: " + files[1]);
    if (!files.empty()) options.sceneFile = files[0];
    // The two sides are equal when both are missing or both are given, and either case is refused.
    if (options.dir.empty() == options.sceneFile.empty())
        throw UsageError("give either --dir DIR or a scene file");
    // Zero still means not given here; only a directory may go on with it.
    if (!options.sceneFile.empty() && options.game == 0)
        throw UsageError("a scene file alone needs --game 1 or 2");
    return options;
}

std::vector<std::string> SceneCheckArgs(const SceneCheckOptions& options) {
    std::vector<std::string> args;
    if (!options.dir.empty()) args.insert(args.end(), {"--dir", options.dir});
    if (options.game) args.insert(args.end(), {"--game", std::to_string(options.game)});
    if (!options.graph.empty()) args.insert(args.end(), {"--graph", options.graph});
    if (options.werror) args.push_back("--werror");
    if (options.allJumps) args.push_back("--all-jumps");
    // Compared with the default, not with 0, since 0 KB is a valid request.
    if (options.memKb != machine::kDefaultFreeConventionalKb)
        args.insert(args.end(), {"--mem", std::to_string(options.memKb)});
    // After "--" a scene file may begin with a dash.
    if (!options.sceneFile.empty()) args.insert(args.end(), {"--", options.sceneFile});
    return args;
}
