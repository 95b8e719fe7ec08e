#include "tools/sound_wait_check.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "movie/movie_player.h"
#include "movie/player_state.h"
#include "tools/movie_render.h"
#include "tools/movie_report.h"

namespace {

constexpr double kClockUnitsPerMs = 1193182.0 / 1000;

// The first frame whose due time the sound moved, or an empty text.
std::string FirstWait(const RenderRequest& request, const std::string& where, uint32_t freeKb) {
    uint32_t firstDue = 0;
    std::string found;
    PlayThroughEngine(request, [&](int frame, const uint8_t*) {
        // Once the film is open the second frame is due one period after the clock's start;
        // each frame shown moves the due time on by a period, and only a restart after the
        // sound ran dry moves it further.
        if (frame == 1) firstDue = MovieNextDue;
        const uint32_t expected = firstDue + uint32_t(frame - 1) * player.framePeriod;
        if (found.empty() && MovieNextDue != expected) {
            char line[200];
            std::snprintf(line, sizeof line,
                          "%s: at %u KB free, frame %d (%.0f ms) waits %.0f ms for sound that "
                          "ran out, and every frame after it comes late",
                          where.c_str(), freeKb, frame,
                          (expected - player.framePeriod) / kClockUnitsPerMs,
                          int32_t(MovieNextDue - expected) / kClockUnitsPerMs);
            found = line;
        }
    });
    return found;
}

// The player keeps its state for the whole program, as the game's does (the sound card is
// set up by the first film only), so each film plays in a process of its own. A text that
// begins with '!' is the player's refusal.
std::string FirstWaitApart(const RenderRequest& request, const std::string& where,
                           uint32_t freeKb) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the player's run");
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("no process for the player's run");
    if (child == 0) {
        close(pipeEnds[0]);
        std::string said;
        try {
            said = FirstWait(request, where, freeKb);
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
    for (ssize_t got; (got = read(pipeEnds[0], block, sizeof block)) > 0;) said.append(block, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(where + ": the player's run failed");
    if (!said.empty() && said[0] == '!') throw std::runtime_error(said.substr(1));
    return said;
}

}  // namespace

std::vector<std::string> FindSoundWaits(const std::string& path, uint32_t freeKb) {
    const Bytes file = ReadFileBytes(path);
    const std::string shown = ShownName(path, false);
    std::vector<std::string> waits;
    RenderRequest request;
    request.file = path;
    request.freeConventionalKb = freeKb;
    if (!IsLibrary(file)) {
        std::string wait = FirstWaitApart(request, shown, freeKb);
        if (!wait.empty()) waits.push_back(wait);
        return waits;
    }
    for (const DirectoryRecord& entry : ReadDirectoryOf(file, shown)) {
        std::string name = entry.name;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".mm") == 0)
            name.resize(name.size() - 3);
        request.scene = name;
        std::string wait = FirstWaitApart(request, shown + " (" + entry.name + ")", freeKb);
        if (!wait.empty()) waits.push_back(wait);
    }
    return waits;
}
