// Game directories for the programs' tests: a configuration file and a scene file.
#pragma once
#include <string>

#include "tests/support/asset_set.h"
#include "tests/support/program_run.h"
#include "tests/support/scene_movies.h"

namespace test_support {

struct ConfigLines {
    std::string first = "P";  // "S..." for scrambled files
    std::string library = "game.lib";
    std::string scene = "game.scn";
    std::string buffer = "";
    std::string device = "M";
    std::string sound = "A220 I7 D1 T6";
    std::string prefix = "";
};

inline std::string ConfigText(const ConfigLines& c) {
    return c.first + "\r\n" + c.library + "\r\n" + c.scene + "\r\n" + c.buffer + "\r\n" +
           c.device + "\r\n" + c.sound + "\r\n" + c.prefix + "\r\n";
}

// The smallest script that parses.
inline const char kMinimalScene[] = "SCENE scene1 1 100\n;\nSTART scene1\nEND\n";

// A game directory that starts and runs to its normal end: the configuration file named
// `configName`, the scene file it names, and what else start-up opens (a library with the
// minimal scene's film and the asset set).
inline void WriteRunnableGame(const TempDir& dir, const std::string& configName,
                              const ConfigLines& config = {},
                              const std::string& scene = kMinimalScene) {
    dir.Write(configName, ConfigText(config));
    if (!config.scene.empty()) dir.Write(config.scene, scene);
    if (!config.library.empty()) WriteSceneLibrary(dir, config.library, {{"scene1"}});
    WriteAssetSet(dir);
}

}  // namespace test_support
