#include "tools/sound_wait_check.h"

#include <cstdio>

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

}  // namespace

std::vector<std::string> FindSoundWaits(const std::string& path, uint32_t freeKb) {
    const Bytes file = ReadFileBytes(path);
    const std::string shown = ShownName(path, false);
    std::vector<std::string> waits;
    RenderRequest request;
    request.file = path;
    request.freeConventionalKb = freeKb;
    if (!IsLibrary(file)) {
        std::string wait = FirstWait(request, shown, freeKb);
        if (!wait.empty()) waits.push_back(wait);
        return waits;
    }
    for (const DirectoryRecord& entry : ReadDirectoryOf(file, shown)) {
        std::string name = entry.name;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".mm") == 0)
            name.resize(name.size() - 3);
        request.scene = name;
        std::string wait = FirstWait(request, shown + " (" + entry.name + ")", freeKb);
        if (!wait.empty()) waits.push_back(wait);
    }
    return waits;
}
