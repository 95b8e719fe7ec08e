/*
 * Builds a library file, and on request a buffer file, out of the movie files on the command line.
 * RunLib first settles the options and whether the outputs may be written, then reads and checks
 * every movie, and writes only when no problem was collected. The bytes that were checked are the
 * ones that go into the library, since each movie is read once and kept in memory.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "apps/mmtool/commands.h"
#include "tools/check/movie_check.h"
#include "tools/film/movie_report.h"
#include "tools/film/movie_writer.h"

namespace {

int RunLib(const CommandLine& line) {
    std::string out = line.Required("out");
    if (line.Has("buffer") != line.Has("bytes"))
        throw UsageError("--buffer and --bytes go together");
    if (line.positionals().empty()) throw UsageError("no movie files given");
    uint32_t bytes = 0;
    // Stays 0 without --bytes, which the pair test above allows only when no buffer file is asked
    // for.
    if (auto text = line.Value("bytes")) bytes = uint32_t(ParseNumber("bytes", *text, 0, 65535));
    std::vector<std::string> outputs = {out};
    if (auto buffer = line.Value("buffer")) outputs.push_back(*buffer);
    // Settled before a movie is read; a no ends the command as done, not as failed.
    if (!MayWrite(outputs, line.positionals(), ExistingOutputPolicy(line))) return kExitDone;

    // Movies that cannot play, or not beside the first, are refused with every reason.
    std::vector<LibraryMovie> movies;
    // The shape of the first movie that has one, not always the first on the command line: if
    // CheckStream finds none for the first file, the second becomes the measure for the third.
    std::optional<StreamShape> first;
    std::vector<std::string> problems;
    for (const std::string& path : line.positionals()) {
        std::string name = std::filesystem::path(path).filename().string();
        // The player opens the first entry of a name: a second one could never be found.
        for (size_t i = 0; i < movies.size(); ++i)
            if (SameMovieName(movies[i].name, name))
                problems.push_back(path + ": is named " + name + " in the library, as " +
                                   line.positionals()[i] + " is: the game finds only the first");
        // Added even when its name is taken, so that movies[i] stays the file positionals()[i],
        // which the message above relies on.
        movies.push_back({name, ReadFileBytes(path, EmptyFile::kRefused)});
        StreamCheck check = CheckStream(movies.back().stream, 0, movies.back().stream.size());
        if (check.shape && first) {
            std::vector<std::string> more = DifferencesFromFirst(*first, *check.shape);
            check.problems.insert(check.problems.end(), more.begin(), more.end());
        }
        if (check.shape && !first) first = check.shape;
        for (const std::string& problem : check.problems) problems.push_back(path + ": " + problem);
    }
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            std::fprintf(stderr, "mmtool lib: %s\n", problem.c_str());
        std::fprintf(stderr, "mmtool lib: %s not written\n", out.c_str());
        return kExitFailed;
    }
    WriteFileBytes(out, BuildLibrary(movies));
    if (auto buffer = line.Value("buffer")) WriteFileBytes(*buffer, BuildBufferFile(movies, bytes));
    if (!line.Has("quiet")) std::cerr << out << ": " << movies.size() << " movies\n";
    return kExitDone;
}

}  // namespace

ToolCommand LibCommand() {
    return {"lib",
            "-o FILE [--buffer FILE --bytes N] MOVIE.mm...",
            "makes a library file (and a buffer file) of movie files",
            "The movies go in the order given, each under its file name (8.3 form, such as\n"
            "scene28.mm); the directory ends with an empty entry. A movie that cannot play, or\n"
            "not beside the first (another window size or sound type), or a second movie of\n"
            "one name (the game finds only the first), is refused.\n",
            {{"out", 'o', "FILE", "the library file to write"},
             {"buffer", 0, "FILE",
              "also write the matching buffer file, holding the first N bytes of each stream\n"
              "                           (at least its header chunk)"},
             {"bytes", 0, "N", "bytes of each stream in the buffer file, 0 to 65535"}},
            true,
            RunLib};
}
