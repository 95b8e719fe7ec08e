// mmtool: makes and inspects the movie, library and buffer files.
#include <cstdio>
#include <cstring>
#include <exception>

#include "command_line.h"
#include "commands.h"

namespace {

struct Command {
    const char* name;
    int (*run)(const Args& args);
    const char* summary;
};

const Command kCommands[] = {
    {"encode", RunEncode, "make a movie file from PNG frames and a WAV file"},
    {"lib", RunLib, "make a library file (and a buffer file) from movie files"},
    {"info", RunInfo, "print a movie's header and chunks, or a library's directory"},
    {"render", RunRender, "play a movie through the player and write its screens"},
    {"play", RunPlay, "play a movie in real time"},
};

void PrintUsage(std::FILE* to) {
    std::fputs("usage: mmtool COMMAND [options]   (mmtool COMMAND --help for its options)\n", to);
    for (const Command& c : kCommands) std::fprintf(to, "  %-8s %s\n", c.name, c.summary);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return 1;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        try {
            return c.run(Args(argv + 2, argv + argc));
        } catch (const UsageError& e) {
            std::fprintf(stderr, "mmtool %s: %s (see mmtool %s --help)\n", c.name, e.what(),
                         c.name);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mmtool %s: %s\n", c.name, e.what());
        }
        return 1;
    }
    std::fprintf(stderr, "mmtool: unknown command %s\n", argv[1]);
    PrintUsage(stderr);
    return 1;
}
