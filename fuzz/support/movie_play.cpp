/*
 * Drives the movie player through MovieCall: start it on a library, open and step a movie, then
 * end it. StartPlayer has to come before PlayToAnEnd and StopPlayer after it, because the player's
 * state lives in globals that would otherwise carry over to the next input.
 */
#include "fuzz/support/movie_play.h"

#include "audio/sound_settings.h"
#include "movie/movie_player.h"
#include "movie/player_state.h"
#include "movie/stream_reader.h"
#include "runner/assets.h"

namespace fuzz {

namespace {
// More steps than chunks fit in any input the fuzzer makes: one chunk header is 6 bytes.
constexpr int kMostSteps = 200000;
constexpr int16_t kWindowX = 56;
constexpr int16_t kWindowBottom = 32;
}  // namespace

int16_t StartPlayer(const char* library, const char* bufferFile) {
    soundSettings = {0x220, 7, 1, 1};
    int16_t status =
        MovieCall(kMovieInit, library, kWindowX, kWindowBottom, nullptr, bufferFile, 0);
    if (status == kMovieOk) InstallDecoders();
    return status;
}

bool PlayToAnEnd(const char* name, int16_t openFlags) {
    int32_t shown = 0, left = 0;
    // A movie that cannot be opened counts as ended, just like one whose step gives another status
    // than kMovieOk; only running out of steps gives false.
    if (MovieCall(kMovieOpen, name, kWindowX, kWindowBottom, &shown, &left, openFlags) !=
        kMovieOk)
        return true;
    for (int step = 0; step < kMostSteps; ++step) {
        MovieNextDue = 0;
        if (MovieCall(kMovieStep, nullptr, kWindowX, kWindowBottom, &shown, &left, 0) !=
            kMovieOk)
            return true;
    }
    return false;
}

void StopPlayer() {
    MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0);
    player = PlayerState{};
    stream = StreamBuffer{};
}

}  // namespace fuzz
