// What the scene loop does differently in the two games; each game defines it
//.
#pragma once
#include <cstdint>

struct RunnerRules {
    // The movie window's place, as passed to every MovieCall that takes it.
    int16_t windowX;
    int16_t windowBottom;
    // The second game marks a held miss after the scene's SHOWMSG and INSOP ops, the first
    // game before them.
    bool missMarkAfterFrameOps;
    // Where the debug display writes the scene's name.
    int16_t sceneNameX;
    int16_t sceneNameY;
    // Formats the message of a scene movie that would not open into fatalMessage.
    void (*FormatOpenFailure)(int16_t status, const char* sceneName);
};

// How the scene loop differs: the movie window, when a miss is marked, the open failure.
extern const RunnerRules kRunnerRules;
