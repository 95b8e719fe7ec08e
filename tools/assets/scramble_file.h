// Scrambles or unscrambles a text file with the game's substitution, as the installer did
// for configuration, scene and state files.
#pragma once
#include <string>

struct ScrambleOptions {
    // A configuration file's first line says whether the rest is scrambled, so it stays
    // plain.
    bool keepFirstLine = false;
};

// Writes `out` from `in` ("-": standard input or output), every byte but CR and LF through
// the substitution. Refuses to write over the input. Returns false with a message naming the
// file on any failure.
bool ScrambleFile(const std::string& in, const std::string& out, const ScrambleOptions& options,
                  std::string* error);
