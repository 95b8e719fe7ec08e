#include "tools/check/sound_wait_check.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "movie/movie_player.h"
#include "movie/player_state.h"
#include "tools/film/movie_render.h"
#include "tools/film/movie_report.h"

namespace {

constexpr double kClockUnitsPerMs = 1193182.0 / 1000;

struct PlayerBuild {
    const char* name;
    const char* program;  // the program beside this one that plays with it; null: this one
};
// The tools link the auto-initialising sound (the first game's first build, and the second
// game's); a program beside them links the single-cycle one.
constexpr PlayerBuild kBuilds[] = {{"game1", nullptr}, {"game1b", "mmtool-game1b"}};

// The player keeps its state for the whole program, as the game's does (the sound card is
// set up by the first film only), so each film plays in a process of its own: this one
// forked, or the build's own program. What it prints comes back; a text that begins with
// '!' is the player's refusal.
std::string PlayApart(const PlayerBuild& build, const std::string& path,
                      const std::optional<std::string>& scene, uint32_t freeKb) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the player's run");
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("no process for the player's run");
    if (child == 0) {
        close(pipeEnds[0]);
        if (build.program) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            std::string program = (self.parent_path() / build.program).string();
            std::vector<std::string> args = {program, "--mem", std::to_string(freeKb)};
            if (scene) args.insert(args.end(), {"--scene", *scene});
            args.insert(args.end(), {"--", path});
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            std::printf("!cannot start %s", program.c_str());
            std::fflush(stdout);
            _exit(0);
        }
        std::string said;
        try {
            said = FirstSoundWait(path, scene, freeKb);
        } catch (const std::exception& e) {
            said = std::string("!") + e.what();
        }
        ssize_t ignored = write(pipeEnds[1], said.data(), said.size());
        (void)ignored;
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string said;
    char block[512];
    for (ssize_t got; (got = read(pipeEnds[0], block, sizeof block)) > 0;)
        said.append(block, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A run that ended otherwise than by giving its answer (a refusal on its standard error,
    // a fatal end) has not shown that the film plays.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(path + ": the player's run failed");
    if (!said.empty() && said[0] == '!') throw std::runtime_error(said.substr(1));
    while (!said.empty() && said.back() == '\n') said.pop_back();
    return said;
}

}  // namespace

std::string FirstSoundWait(const std::string& path, const std::optional<std::string>& scene,
                           uint32_t freeKb) {
    RenderRequest request;
    request.file = path;
    request.scene = scene;
    request.freeConventionalKb = freeKb;
    uint32_t firstDue = 0;
    std::string found;
    PlayThroughEngine(request, [&](int frame, const uint8_t*) {
        // Once the film is open the second frame is due one period after the clock's start;
        // each frame shown moves the due time on by a period, and only a restart after the
        // sound ran dry moves it further.
        if (frame == 1) firstDue = MovieNextDue;
        const uint32_t expected = firstDue + uint32_t(frame - 1) * player.framePeriod;
        if (found.empty() && MovieNextDue != expected) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "frame %d (%.0f ms) waits %.0f ms for sound that ran out, and every "
                          "frame after it comes late",
                          frame, (expected - player.framePeriod) / kClockUnitsPerMs,
                          int32_t(MovieNextDue - expected) / kClockUnitsPerMs);
            found = line;
        }
    });
    return found;
}

std::vector<std::string> FindSoundWaits(const std::string& path, uint32_t freeKb) {
    const Bytes file = ReadFileBytes(path);
    const std::string shown = ShownName(path, false);
    std::vector<std::pair<std::string, std::optional<std::string>>> films;
    if (IsLibrary(file)) {
        for (const DirectoryRecord& entry : ReadDirectoryOf(file, shown)) {
            std::string scene = entry.name;
            if (scene.size() > 3 && scene.compare(scene.size() - 3, 3, ".mm") == 0)
                scene.resize(scene.size() - 3);
            films.push_back({shown + " (" + entry.name + ")", scene});
        }
    } else {
        films.push_back({shown, std::nullopt});
    }
    std::vector<std::string> waits;
    for (const auto& [where, scene] : films)
        for (const PlayerBuild& build : kBuilds) {
            std::string wait = PlayApart(build, path, scene, freeKb);
            if (!wait.empty())
                waits.push_back(where + ": in " + build.name + " at " + std::to_string(freeKb) +
                                " KB free, " + wait);
        }
    return waits;
}
