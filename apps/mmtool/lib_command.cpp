#include <filesystem>
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "tools/movie_writer.h"

namespace {

const char kHelp[] =
    "usage: mmtool lib --out FILE [--buffer FILE --bytes N] MOVIE.mm...\n"
    "Makes a library file of the movie files, in the order given, each under its file name\n"
    "(8.3 form, such as scene28.mm); the directory ends with an empty entry.\n"
    "  --out FILE      the library file to write\n"
    "  --buffer FILE   also write the matching buffer file, holding the first N bytes of\n"
    "                  each stream (at least its header chunk)\n"
    "  --bytes N       bytes of each stream in the buffer file, 0 to 65535\n";

}  // namespace

int RunLib(const Args& args) {
    CommandLine line(args, {{"help", false}, {"out", true}, {"buffer", true}, {"bytes", true}});
    if (line.Has("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    std::string out = line.Required("out");
    if (line.Has("buffer") != line.Has("bytes"))
        throw UsageError("--buffer and --bytes go together");
    if (line.positionals().empty()) throw UsageError("no movie files given");
    std::vector<LibraryMovie> movies;
    for (const std::string& path : line.positionals())
        movies.push_back({std::filesystem::path(path).filename().string(), ReadFileBytes(path)});
    WriteFileBytes(out, BuildLibrary(movies));
    if (auto buffer = line.Value("buffer")) {
        uint32_t bytes = uint32_t(ParseNumber("bytes", *line.Value("bytes"), 0, 65535));
        WriteFileBytes(*buffer, BuildBufferFile(movies, bytes));
    }
    std::cerr << out << ": " << movies.size() << " movies\n";
    return 0;
}
