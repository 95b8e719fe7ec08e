#include "tools/game_dir_check.h"

#include <optional>
#include <set>

#include "input/input_device.h"
#include "machine/dos.h"
#include "machine/machine.h"
#include "rules/game_definition.h"
#include "runner/asset_files.h"
#include "runner/assets.h"
#include "shell/config_file.h"
#include "shell/settings.h"
#include "tools/fatal_probe.h"
#include "tools/film_check.h"
#include "tools/memory_fit.h"

namespace {

std::string Under(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir == ".") return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string HostPath(const std::string& dosName) {
    return machine::Machine::Current().dos().HostPath(dosName);
}

// Each asset file alone, so that one bad file does not hide the next; true when all are
// sound.
bool CheckAssets(const std::string& dir, Findings& findings) {
    bool sound = true;
    auto check = [&](const char* name, const std::function<void(const char*)>& load) {
        std::string path = AssetPath(name);
        if (auto message = FatalMessageOf([&] { load(path.c_str()); })) {
            findings.Error(Under(dir, path), 0, *message);
            sound = false;
        }
    };
    std::set<std::string> seen;
    for (const char* name : kAssetLayout.soundFiles) {
        if (!seen.insert(name).second) continue;
        check(name, [](const char* path) {
            uint16_t length;
            LoadSound(path, &length);
        });
    }
    for (const char* name : kAniFileNames) check(name, [](const char* path) { LoadAni(path); });
    check(kBackgroundFileName, [](const char* path) { LoadBackground(path); });
    return sound;
}

}  // namespace

void CheckGameDirectory(const std::string& dir, Findings& findings, SceneFileModel& model) {
    const char* config = kGameTexts.configFileName;
    if (auto message = FatalMessageOf([] { ReadConfig(); })) {
        findings.Error(Under(dir, config), 0, *message);
        return;
    }
    ReadConfig();
    // Rectangles are checked as the file gives them, not as widened for the gun.
    gunInUse = 0;
    CheckSceneFile(sceneFileName, Under(dir, sceneFileName), findings, model);
    const uint32_t freeKb = machine::Machine::Current().dos().freeConventionalKb();
    if (model.ranOutOfMemory) {
        CheckMemoryFit(dir, freeKb, findings);  // the files after it would only run out too
        return;
    }
    // The games' own start-up, in the memory the check was given: when only memory stops
    // it, that is the one finding, and the files that would run out one by one are spared.
    std::optional<std::string> startFailure =
        FatalMessageOf([] { LoadAssets(libraryFileName, bufferFileName); });
    bool libraryReported = startFailure && CheckMemoryFit(dir, freeKb, findings);
    // With every asset sound, the start-up's message tells what is wrong with the library
    // and the buffer file.
    if (!libraryReported && CheckAssets(dir, findings) && startFailure) {
        findings.Error(Under(dir, libraryFileName), 0, *startFailure);
        libraryReported = true;
    }
    FilmFiles films{HostPath(libraryFileName),
                    Under(dir, libraryFileName),
                    bufferFileName ? HostPath(bufferFileName) : "",
                    bufferFileName ? Under(dir, bufferFileName) : "",
                    machine::Machine::Current().dos().gameDir(),
                    libraryReported};
    CheckFilms(films, Under(dir, sceneFileName), model, findings);
}
