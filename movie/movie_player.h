// The movie player's one door (MovieCall) and the values it publishes for the game.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/types.h"
#include "movie/decoder_table.h"

using MovieFrameHook = void (*)(int16_t priming);

// The properties MovieStatus reports, nine 16-bit words in this order.
#pragma pack(push, 2)
struct MovieInfo {
    int16_t x;
    int16_t bottomMargin;
    uint16_t width;
    uint16_t height;
    uint16_t rate;  // frames per second, 8.8 fixed point
    int32_t frameCount;
    uint16_t videoMode;
    uint16_t hasAudio;
};
#pragma pack(pop)
static_assert(sizeof(MovieInfo) == 18);

// One pointer argument of MovieCall: each entry reads the kind it expects (a name, the
// status record, a decoder, a counter, or a far address in machine memory).
struct MoviePtr {
    MoviePtr() = default;
    MoviePtr(std::nullptr_t) {}
    MoviePtr(const char* t) : text(t) {}
    MoviePtr(MovieInfo* r) : info(r) {}
    MoviePtr(FrameDecoder d) : decoder(d) {}
    MoviePtr(int32_t* c) : counter(c) {}
    MoviePtr(machine::FarPtr f) : far(f) {}

    const char* text = nullptr;
    MovieInfo* info = nullptr;
    FrameDecoder decoder = nullptr;
    int32_t* counter = nullptr;
    machine::FarPtr far{};
};

enum MovieEntry : int16_t {
    kMovieInit = 0,
    kMovieTerm = 1,
    kMovieOpen = 2,
    kMovieStep = 3,
    kMovieSetDecoder = 4,
    kMoviePause = 5,
    kMovieStatus = 6,
};

enum MovieResult : int16_t {
    kMovieOk = 0,
    kMovieAlreadyStarted = -1,  // MovieInit
    kMovieEnded = -1,           // MovieStep
    kMovieNotFound = -2,
    kMovieBadHeader = -3,
    kMovieNoMemory = -4,
    kMovieVideoFailed = -5,
    kMovieNotStarted = -6,
    kMovieBadEntry = -7,
};

// MovieOpen flags.
constexpr int16_t kMovieOpenPreread = 1;  // fill the stream buffer before and after frame 1
constexpr int16_t kMovieOpenFadeIn = 2;   // fade the first frame's colours in from black
// MovieInit flags.
constexpr int16_t kMovieInitSurface = 4;  // out1 is the destination surface, not the screen

// Entry `index` with its arguments: 0 MovieInit (p name, a x, b margin, out1 surface,
// out2 buffer file name, flags), 1 MovieTerm, 2 MovieOpen (p name, out1, out2, flags),
// 3 MovieStep (out1, out2), 4 MovieSetDecoder (p decoder, a chunk type), 5 MoviePause
// (out1, out2), 6 MovieStatus (p record, out1, out2).
int16_t MovieCall(int16_t index, MoviePtr p, int16_t a, int16_t b, MoviePtr out1, MoviePtr out2,
                  int16_t flags);

extern int16_t MovieFrameStep;
extern uint32_t MovieNextDue;
extern volatile int16_t MovieDrawing;
extern MovieFrameHook MovieBeforeFrame;
extern MovieFrameHook MovieAfterFrame;
