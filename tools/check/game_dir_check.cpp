#include "tools/check/game_dir_check.h"

#include <cstdio>
#include <optional>
#include <set>

#include "base/game_texts.h"
#include "base/settings.h"
#include "draw/gun_cursor.h"
#include "draw/run_list.h"
#include "machine/dos/dos.h"
#include "machine/libc/c_heap.h"
#include "machine/libc/stdio.h"
#include "machine/machine.h"
#include "runner/asset_files.h"
#include "runner/asset_layout.h"
#include "runner/assets.h"
#include "shell/config_file.h"
#include "tools/check/fatal_probe.h"
#include "tools/check/film_check.h"
#include "tools/check/memory_fit.h"

namespace {

std::string Under(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir == ".") return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string HostPath(const std::string& dosName) {
    return machine::Machine::Current().dos().HostPath(dosName);
}

// The shoot-out's arming picture covers more of the panel than the store the game keeps
// for it: the game then takes more memory for it.
void WarnOfLargeArmingPicture(const std::string& dir, Findings& findings) {
    std::string path = AssetPath(kAniFileNames[kShootoutAni]);
    // Loaded here only once a trial load (in a child) has shown that it does not end us.
    if (FatalMessageOf([&] { LoadAni(path.c_str()); })) return;
    AniArray frames = LoadAni(path.c_str());
    const uint8_t* armingPicture = AniFrame(frames, 0);
    uint32_t needed = armingPicture ? RunListSaveSize(armingPicture) : 0;
    machine::Free(frames);  // the array of the frames' starts
    if (needed <= kShootoutStoreBytes) return;
    findings.Warning(Under(dir, path), 0,
                     "frame 0 needs " + std::to_string(needed) +
                         " bytes of save-under; the game keeps " +
                         std::to_string(kShootoutStoreBytes) +
                         " bytes for it and takes more here, from the memory the game starts with");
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
    WarnOfLargeArmingPicture(dir, findings);
    check(kBackgroundFileName, [](const char* path) { LoadBackground(path); });
    return sound;
}

// The configuration's lines that name the files; a fault of what a line gives is reported
// at that line.
enum ConfigLine { kLibraryLine = 2, kSceneFileLine = 3, kBufferLine = 4, kDeviceLine = 5 };

// The line of the configuration file that a fault of its own reading stands at, 0 when
// the file as a whole.
int ConfigFaultLine(const std::string& message) {
    if (message.rfind("Bad input device", 0) == 0) return kDeviceLine;
    int line = 0;
    if (std::sscanf(message.c_str(), "Line %d of", &line) == 1) return line;
    return 0;
}

bool DosFileOpens(const char* name) {
    machine::DosFile* probe = machine::Fopen(name, "r");
    if (probe) machine::Fclose(probe);
    return probe != nullptr;
}

}  // namespace

void CheckGameDirectory(const std::string& dir, Findings& findings, SceneFileModel& model) {
    const char* config = kGameTexts.configFileName;
    const std::string configReport = Under(dir, config);
    if (auto message = FatalMessageOf([] { ReadConfig(); })) {
        findings.Error(configReport, ConfigFaultLine(*message), *message);
        return;
    }
    ReadConfig();
    // Rectangles are checked as the file gives them, not as widened for the gun.
    gunCursor.gunInUse = 0;
    if (DosFileOpens(sceneFileName)) {
        CheckSceneFile(sceneFileName, Under(dir, sceneFileName), findings, model);
    } else {
        findings.Error(configReport, kSceneFileLine,
                       std::string("Cannot open file ") + sceneFileName + ", Scene File");
    }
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
    // and the buffer file; a library that is not there, at the line naming it. A missing
    // buffer file the games report as a missing library; the films' check names it.
    if (!libraryReported && CheckAssets(dir, findings) && startFailure) {
        bool missing = !DosFileOpens(libraryFileName);
        bool bufferMissing = bufferFileName && !DosFileOpens(bufferFileName);
        if (missing || !bufferMissing) {
            findings.Error(missing ? configReport : Under(dir, libraryFileName),
                           missing ? kLibraryLine : 0, *startFailure);
            libraryReported = true;
        }
    }
    FilmFiles films{HostPath(libraryFileName),
                    Under(dir, libraryFileName),
                    bufferFileName ? HostPath(bufferFileName) : "",
                    bufferFileName ? Under(dir, bufferFileName) : "",
                    machine::Machine::Current().dos().gameDir(),
                    libraryReported,
                    configReport,
                    kBufferLine};
    CheckFilms(films, Under(dir, sceneFileName), model, findings);
}
