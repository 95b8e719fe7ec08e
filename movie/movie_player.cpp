/*
 * Runs the movie player through a table of entry points that MovieCall picks by index, all working
 * on the one shared `player` state. MovieInit takes the files, stream buffer, video and clock;
 * MovieOpen then finds and primes a movie, MovieStep advances it, and MovieTerm ends the session.
 * Until MovieInit has succeeded, the other entries return kMovieNotStarted and do nothing else
 * that lasts.
 */
#include "movie/movie_player.h"

#include <cstring>

#include "audio/audio_stream.h"
#include "base/settings.h"
#include "machine/pc.h"
#include "movie/chunk_interpreter.h"
#include "movie/movie_file.h"
#include "movie/playback_clock.h"
#include "movie/player_state.h"
#include "movie/stream_reader.h"
#include "movie/video_setup.h"

using namespace machine;

int16_t MovieFrameStep = 0;
uint32_t MovieNextDue = 0;
volatile int16_t MovieDrawing = 0;
MovieFrameHook MovieBeforeFrame = nullptr;
MovieFrameHook MovieAfterFrame = nullptr;

PlayerState player{};

namespace {

constexpr size_t kNameSize = 80;

// One argument shape for the whole table; the meaning depends on the entry. `a` is the window's x
// in MovieInit but the decoder slot in MovieSetDecoder.
struct MovieArgs {
    MoviePtr p;
    int16_t a;
    int16_t b;
    MoviePtr out1;
    MoviePtr out2;
    int16_t flags;
};

using MovieEntryPoint = int16_t (*)(const MovieArgs& args);

// Names are at most 79 characters; a longer one is cut there.
void CopyName(char (&buffer)[kNameSize], const char* name) {
    // strncpy leaves no terminator when the name fills the space, so the last byte is set
    // separately. A null name becomes an empty one.
    std::strncpy(buffer, name ? name : "", kNameSize - 1);
    buffer[kNameSize - 1] = 0;
}

// Either counter may be null. With 100 frames, 40 shown and 66 ms per frame, out2 receives 60 * 66
// = 3960 ms left.
void WriteOutputs(const MovieArgs& args) {
    if (args.out1.counter) *args.out1.counter = player.framesShown;
    if (args.out2.counter) {
        uint32_t framesLeft = player.frameCount - uint32_t(player.framesShown);
        *args.out2.counter = int32_t(framesLeft * player.msPerFrame);
    }
}

void CloseMovie() {
    if (player.movieHandle) Fclose(player.movieHandle);
    player.movieHandle = nullptr;
}

int16_t MovieInit(const MovieArgs& args) {
    char name[kNameSize];
    CopyName(name, args.p.text);
    if (player.isOpen) return kMovieAlreadyStarted;

    player.movieHandle = Fopen(name, "rb");
    if (!player.movieHandle) return kMovieNotFound;
    if (args.out2.text) {
        player.bufferHandle = Fopen(args.out2.text, "rb");
        if (!player.bufferHandle) {
            CloseMovie();
            return kMovieNotFound;
        }
    } else {
        player.bufferHandle = nullptr;
    }

    if (ReadMovieHeader(player.movieHandle) != 0) {
        CloseMovie();
        return kMovieBadHeader;
    }
    // The header must be read first: its width and height set the slack behind the ring, 64006
    // bytes for 320 by 200.
    if (SizeStreamBuffer(player.width, player.height, readSize) != kSizeOk) {
        CloseMovie();
        return kMovieNoMemory;
    }
    player.windowX = args.a;
    player.bottomMargin = args.b;

    FarPtr destination = (args.flags & kMovieInitSurface) ? args.out1.far : FarPtr{};
    if (!SetupVideo(destination)) {
        FreeStreamBuffer();
        CloseMovie();
        return kMovieVideoFailed;
    }
    StartClock();
    player.nextEntry = 0;
    // Set last, so a start that failed earlier still counts as not started.
    player.isOpen = 1;
    return kMovieOk;
}

int16_t MovieTerm(const MovieArgs&) {
    if (!player.isOpen) return kMovieNotStarted;
    CloseMovie();
    FreeStreamBuffer();
    RestoreVideo();
    AudioShutdown();
    player.isOpen = 0;
    return kMovieOk;
}

int16_t MovieOpen(const MovieArgs& args) {
    char name[kNameSize];
    CopyName(name, args.p.text);
    if (!player.isOpen) return kMovieNotStarted;
    // ResumeClock would also carry over the old movie's time to its next frame, so only the sound
    // is resumed.
    if (player.isPaused) AudioResume();
    player.isPaused = 0;
    ResetStream();
    if (int16_t located = LocateMovie(name)) {
        StreamAbandon();  // nothing of a movie that was not found may be played
        return located;
    }
    AudioReset();
    player.framesShown = 0;
    PrimeMovie((args.flags & kMovieOpenPreread) != 0, (args.flags & kMovieOpenFadeIn) != 0);
    WriteOutputs(args);
    return kMovieOk;
}

int16_t MovieStep(const MovieArgs& args) {
    if (!player.isOpen) return kMovieNotStarted;
    if (player.isPaused) {
        // A movie paused with 500 clock units left shows its next frame 500 units from now.
        ResumeClock();
        player.isPaused = 0;
    }
    int16_t result = AdvanceChunk();
    WriteOutputs(args);
    return result;
}

int16_t MovieSetDecoder(const MovieArgs& args) {
    if (!player.isOpen) return kMovieNotStarted;
    if (args.a < 0 || args.a >= kDecoderSlots) return kMovieNotStarted;
    // The slot is never left null: EmptyDecoder marks it free, and replacing that returns 0.
    FrameDecoder& slot = decoderTable[args.a];
    int16_t replaced = slot == EmptyDecoder ? 0 : 1;
    slot = args.p.decoder ? args.p.decoder : EmptyDecoder;
    return replaced;
}

int16_t MoviePause(const MovieArgs& args) {
    if (!player.isOpen) return kMovieNotStarted;
    // A second PauseClock would measure against a clock that kept running: 500 units left would
    // become -300 after 800 more.
    if (player.isPaused) return 0;
    player.isPaused = 1;
    PauseClock();
    WriteOutputs(args);
    return 1;
}

int16_t MovieStatus(const MovieArgs& args) {
    if (!player.isOpen) return kMovieNotStarted;
    if (MovieInfo* info = args.p.info) {
        info->x = player.windowX;
        info->bottomMargin = player.bottomMargin;
        info->width = player.width;
        info->height = player.height;
        info->rate = player.rate;
        info->frameCount = int32_t(player.frameCount);
        info->videoMode = player.videoMode;
        info->hasAudio = uint16_t(player.hasAudio);
    }
    WriteOutputs(args);
    return kMovieOk;
}

// The order must match MovieEntry, whose values index this table directly.
const MovieEntryPoint kMovieEntries[] = {
    MovieInit, MovieTerm, MovieOpen, MovieStep, MovieSetDecoder, MoviePause, MovieStatus,
};

}  // namespace

int16_t MovieCall(int16_t index, MoviePtr p, int16_t a, int16_t b, MoviePtr out1, MoviePtr out2,
                  int16_t flags) {
    constexpr int16_t kEntries = int16_t(sizeof kMovieEntries / sizeof kMovieEntries[0]);
    if (index < 0 || index >= kEntries) return kMovieBadEntry;
    return kMovieEntries[index](MovieArgs{p, a, b, out1, out2, flags});
}
