// Checks each defined scene's film without playing it: the library's directory and the
// films' header chunks are read, never the films. A film must be there, have a header the
// games accept, a rate they can count frames at, the library's first film's window and
// sound, and last as long as its scene; a buffer file must match the library.
#pragma once
#include <string>

#include "tools/check/check_findings.h"
#include "tools/check/scene_check.h"

struct FilmFiles {
    std::string library;      // host path
    std::string libraryName;  // as the configuration names it
    std::string buffer;       // host path; empty without a buffer file
    std::string bufferName;
    std::string gameDir;  // host path, for films of their own
    // The games' own start-up has told already what stops the library as a whole.
    bool libraryFaultsReported;
    // Where the buffer file is named: a missing one is reported there.
    std::string namedIn;
    int namedAtLine;
};

void CheckFilms(const FilmFiles& files, const std::string& sceneReport, const SceneFileModel& model,
                Findings& findings);
