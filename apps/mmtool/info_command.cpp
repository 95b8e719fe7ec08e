/*
 * Hands one movie or library file, with the scene name if one was given, to DescribeMovieFile,
 * which writes its report to standard output; the returned ToolCommand ties RunInfo to its help
 * text and its one option.
 */
#include <iostream>

#include "apps/mmtool/commands.h"
#include "tools/film/movie_report.h"

namespace {

int RunInfo(const CommandLine& line) {
    if (line.positionals().size() != 1) throw UsageError("one movie or library file is needed");
    DescribeMovieFile(line.positionals()[0], line.Value("scene"), std::cout);
    return kExitDone;
}

}  // namespace

ToolCommand InfoCommand() {
    return {"info",
            "FILE [--scene NAME]",
            "prints a movie's header and chunks, or a library's directory",
            "The header's derived values (rate, MovieFrameStep, msPerFrame, framePeriod) are\n"
            "printed with it.\n",
            {{"scene", 0, "NAME",
              "describe the library's entry NAME (its full name, such as scene28.mm)"}},
            false,
            RunInfo};
}
