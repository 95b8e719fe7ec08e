// What the shell says and reads that differs between the two games; each game defines
// it.
#pragma once

struct GameTexts {
    const char* titleLine;       // printed first
    const char* bannerLine;      // the maker's banner, printed second
    const char* closingName;     // "Thank you for playing %s"
    const char* makerName;       // named in messages that ask for a report
    const char* configFileName;  // in the current directory
    bool readsCommandLine;       // only the first game has options
    // Filled with the allocation's label (a format that omits it prints none).
    const char* noMemoryFormat;
    // The first game tells what is wrong in a scene file; the second says only that it is
    // corrupt.
    bool detailedSceneMessages;
};

// The shell's texts and the configuration file's name.
extern const GameTexts kGameTexts;
