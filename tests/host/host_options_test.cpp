/*
 * Checks how a command line splits into host options and arguments left for the game, which
 * message a bad one gives, and that the help agrees with the README. The first two tests are
 * tables whose rows go through Argv into ParseCommandLine. The last two capture what
 * PrintHostOptions writes and look for usages in it, the second taking them from the README's
 * table, so the two lists must change together and keep the same order.
 */
#include "host/host_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "tests/host/test_files.h"

namespace host {
namespace {

using testing::TempDir;

// Keeps the strings alive and hands ParseCommandLine an argv as main gets it.
struct Argv {
    // The pointers are taken only after "game1" has gone in front, because the insertion moves the
    // strings. They must not change afterwards, and a copied Argv would still point into its
    // source's strings.
    explicit Argv(std::vector<std::string> args) : strings(std::move(args)) {
        strings.insert(strings.begin(), "game1");
        for (std::string& s : strings) pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
    CommandLine Parse() { return ParseCommandLine(int(strings.size()), pointers.data()); }
    std::vector<std::string> strings;
    std::vector<char*> pointers;
};

std::vector<std::string> GameArgs(const CommandLine& line) {
    std::vector<std::string> args;
    for (char* arg : line.gameArgs)
        if (arg) args.push_back(arg);
    return args;
}

TEST(HostOptions, GoodOptionsAreStoredAndGameArgumentsKeptInOrder) {
    TempDir dir;
    const std::string d = dir.path().string();
    struct Case {
        std::vector<std::string> args;
        // Edits a default HostOptions, so a row names only what differs from the defaults, and a
        // stray change to another compared field fails.
        std::function<void(HostOptions&)> expect;
        std::vector<std::string> gameArgs = {"game1"};
    };
    // The row with --speed twice expects plain defaults: the later value wins, and real is the
    // default. A repeated --mount adds an entry instead, its drive letter stored in upper case.
    const Case cases[] = {
        {{}, [](HostOptions&) {}},
        {{"--help"}, [](HostOptions& o) { o.help = true; }},
        {{"--headless"}, [](HostOptions& o) { o.headless = true; }},
        {{"--speed", "fast"}, [](HostOptions& o) { o.speed = machine::TimeMode::kFast; }},
        {{"--speed", "fast", "--speed", "real"}, [](HostOptions&) {}},
        {{"--until", "5000"}, [](HostOptions& o) { o.untilMs = 5000; }},
        {{"--until", "0"}, [](HostOptions& o) { o.untilMs = 0; }},
        {{"--dir", d}, [&](HostOptions& o) { o.dir = d; }},
        {{"--dir=" + d, "--speed=fast"},
         [&](HostOptions& o) {
             o.dir = d;
             o.speed = machine::TimeMode::kFast;
         }},
        {{"--version"}, [](HostOptions& o) { o.version = true; }},
        {{"--script", "s.txt", "--trace", "-"},
         [](HostOptions& o) {
             o.scriptFile = "s.txt";
             o.traceFile = "-";
         }},
        {{"--mount", "d=" + d, "--mount", "E=" + d},
         [&](HostOptions& o) { o.mounts = {{'D', d}, {'E', d}}; }},
        {{"--mem", "0"}, [](HostOptions& o) { o.memKb = 0; }},
        {{"--mem", "636"}, [](HostOptions& o) { o.memKb = 636; }},
        {{"--seed", "0"}, [](HostOptions& o) { o.seed = 0; }},
        {{"--seed", "1700000000"}, [](HostOptions& o) { o.seed = 1700000000; }},
        {{"-r", "--headless", "-sscene", "plain", "-", "--until", "7", "-^"},
         [](HostOptions& o) {
             // Single-dash arguments, a bare - and plain words go to the game even between host
             // options. The 7 is used up as the value of --until, so it must not appear among
             // them.
             o.headless = true;
             o.untilMs = 7;
         },
         {"game1", "-r", "-sscene", "plain", "-", "-^"}},
    };
    for (const Case& c : cases) {
        Argv argv(c.args);
        CommandLine line = argv.Parse();
        std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(line.error, "") << shown;
        HostOptions expected;
        c.expect(expected);
        EXPECT_TRUE(line.options == expected) << shown;
        EXPECT_EQ(GameArgs(line), c.gameArgs) << shown;
        EXPECT_EQ(line.gameArgs.back(), nullptr) << shown;
    }
}

TEST(HostOptions, BadOptionsGiveOneMessageNamingOptionAndValue) {
    TempDir dir;
    const std::string missing = dir.File("missing");
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An argument that begins with two dashes is not taken as a value, so --trace --headless lacks
    // one, whereas -5 is taken and then fails as a number. An empty value counts as given:
    // --speed= complains about the value, --speed alone about its absence. 4294967296 is 2 to the
    // power 32, one more than 32 bits hold. In the last row only the first error, the empty --mem,
    // is reported.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"--"}, "unknown option -- (see --help)"},
        {{"--help=yes"}, "unknown option --help=yes (see --help)"},
        {{"--mute=maybe"}, "--mute maybe: expected yes or no"},
        {{"--speed="}, "--speed : expected real or fast"},
        {{"--speed"}, "--speed needs a value: real|fast"},
        {{"--trace", "--headless"}, "--trace needs a value: FILE"},
        {{"--speed", "slow"}, "--speed slow: expected real or fast"},
        {{"--until", "-5"}, "--until -5: expected milliseconds of virtual time (a whole number)"},
        {{"--until", "12ms"}, "--until 12ms: expected milliseconds of virtual time (a whole number)"},
        {{"--until", "4294967296"},
         "--until 4294967296: expected milliseconds of virtual time (a whole number)"},
        {{"--dir", missing}, "--dir " + missing + ": no such directory"},
        {{"--mount", "C"}, "--mount C: expected a drive letter, \"=\" and a directory (C=DIR)"},
        {{"--mount", "1=."}, "--mount 1=.: expected a drive letter, \"=\" and a directory (C=DIR)"},
        {{"--mount", "C="}, "--mount C=: expected a drive letter, \"=\" and a directory (C=DIR)"},
        {{"--mount", "C=" + missing}, "--mount C=" + missing + ": no such directory"},
        {{"--mem", "637"}, "--mem 637: expected KB of free conventional memory, 0 to 636"},
        {{"--scale", "0"}, "--scale 0: expected window pixels per picture pixel, 1 to 16"},
        {{"--scale", "17"}, "--scale 17: expected window pixels per picture pixel, 1 to 16"},
        {{"--aspect", "16:9"}, "--aspect 16:9: expected 4:3 or 1:1"},
        {{"--border", "-1"}, "--border -1: expected window pixels, 0 to 200"},
        {{"--volume", "101"}, "--volume 101: expected a volume of 0 to 100"},
        {{"--seed", "-1"}, "--seed -1: expected seconds since 1970 (a whole number)"},
        {{"--seed"}, "--seed needs a value: N"},
        {{"--headless", "--mem", "", "--bogus"},
         "--mem : expected KB of free conventional memory, 0 to 636"},
    };
    for (const Case& c : cases) {
        Argv argv(c.args);
        EXPECT_EQ(argv.Parse().error, c.error) << ::testing::PrintToString(c.args);
    }
}

std::string HelpText() {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    PrintHostOptions(out);
    // open_memstream sets text and size on a flush or close, so they are read only after this. The
    // buffer then belongs to the caller, who frees it once help has its copy.
    std::fclose(out);
    std::string help(text, size);
    std::free(text);
    return help;
}

TEST(HostOptions, HelpListsEveryOptionWithItsValue) {
    std::string help = HelpText();
    for (const char* usage : {"--help", "--dir DIR", "--headless", "--speed real|fast",
                              "--until MS", "--script FILE", "--trace FILE", "--mount X=DIR",
                              "--mem KB"})
        EXPECT_NE(help.find(usage), std::string::npos) << usage;
}

// The README's table of host options: the usages in the first cell of each row, in order
// ("`--volume 0..100`, `--mute`" holds two).
std::vector<std::string> ReadmeOptionUsages() {
    std::ifstream readme(DUSK_SOURCE_DIR "/README.md");
    EXPECT_TRUE(readme) << DUSK_SOURCE_DIR "/README.md";
    std::vector<std::string> usages;
    bool inTable = false;
    const std::regex usage("`(--[^`]*)`");
    for (std::string line; std::getline(readme, line);) {
        if (line == "| option | effect |") {
            inTable = true;
        } else if (inTable && !line.starts_with("|")) {
            break;
        } else if (inTable) {
            // Takes what lies between the leading bar and the first " | ". In "| `--mem KB` | text
            // |" that is found at 12, so 11 characters from index 1 give " `--mem KB`". An escaped
            // bar without spaces round it does not end the cell.
            std::string cell = line.substr(1, line.find(" | ") - 1);
            // A bar inside a Markdown table cell is written \|, so `--speed real\|fast` is turned
            // back into --speed real|fast.
            for (std::sregex_iterator it(cell.begin(), cell.end(), usage), end; it != end; ++it)
                usages.push_back(std::regex_replace(it->str(1), std::regex("\\\\\\|"), "|"));
        }
    }
    return usages;
}

TEST(HostOptions, ReadmeTableListsWhatHelpPrintsInItsOrder) {
    std::vector<std::string> readme = ReadmeOptionUsages();
    std::istringstream help(HelpText());
    std::vector<std::string> lines;
    for (std::string line; std::getline(help, line);) lines.push_back(line);
    // The loop below indexes readme by the help's lines, so a difference in size has to end the
    // test here.
    ASSERT_EQ(readme.size(), lines.size()) << "README.md's table of host options";
    // The space after the usage keeps a shorter one from passing: --mem K does not match a line
    // with --mem KB.
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].starts_with("  " + readme[i] + " "))
            << "README.md lists " << readme[i] << " where --help prints\n" << lines[i];
}

}  // namespace
}  // namespace host
