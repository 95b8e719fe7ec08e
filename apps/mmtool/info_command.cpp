#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "tools/movie_report.h"

namespace {

const char kHelp[] =
    "usage: mmtool info FILE [--scene NAME]\n"
    "Prints a movie's header, its derived values (rate, MovieFrameStep, msPerFrame,\n"
    "framePeriod) and its chunks; for a library, its directory.\n"
    "  --scene NAME    describe the library's entry NAME (its full name, such as scene28.mm)\n";

}  // namespace

int RunInfo(const Args& args) {
    CommandLine line(args, {{"help", false}, {"scene", true}});
    if (line.Has("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (line.positionals().size() != 1) throw UsageError("one movie or library file is needed");
    DescribeMovieFile(line.positionals()[0], line.Value("scene"), std::cout);
    return 0;
}
