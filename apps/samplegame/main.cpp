// samplegame: writes the demo game of one of the programs into a directory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>

#include "tools/sample_game.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: samplegame 1|2 DIRECTORY\n"
                  "  writes the demo game of game1 (1) or game2 (2): film, assets,\n"
                  "  configuration and scene file");
        return 0;
    }
    if (argc != 3 || (std::strcmp(argv[1], "1") != 0 && std::strcmp(argv[1], "2") != 0)) {
        std::fputs("usage: samplegame 1|2 DIRECTORY (see samplegame --help)\n", stderr);
        return 1;
    }
    try {
        std::filesystem::create_directories(argv[2]);
        for (const SampleFile& file : SampleGame(std::atoi(argv[1])))
            WriteFileBytes((std::filesystem::path(argv[2]) / file.name).string(), file.bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "samplegame: %s\n", e.what());
        return 1;
    }
    return 0;
}
