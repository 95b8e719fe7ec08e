// The sample games: every scene's film drawn here with its sound, every asset file, the
// configuration and the scene file of each game's program, made with the project's own
// encoders.
#pragma once
#include <string>
#include <vector>

#include "tools/demo/demo_sound.h"
#include "tools/film/movie_writer.h"

struct SampleFile {
    std::string name;
    Bytes bytes;
};

// game 1 for the programs game1 and game1b, 2 for game2; `voice` asks for spoken lines.
// Throws std::invalid_argument for any other number.
std::vector<SampleFile> SampleGame(int game, const DemoVoice& voice = {});
