#include "runner/assets.h"

#include <cstdio>

#include "draw/video_mode.h"
#include "movie/frame_decoders.h"
#include "movie/movie_player.h"
#include "rules/gun_cursor.h"
#include "runner/menu_loop.h"
#include "runner/runner_globals.h"
#include "runner/runner_rules.h"
#include "shell/fatal.h"
#include "shell/run_flags.h"

SoundSample soundEffects[kSoundEffectCount] = {};
const uint8_t* bulletPictures[2] = {};
const uint8_t* hatPictures[2] = {};
AniArray numberPictures = nullptr;

// Placeholder until the asset set is loaded: only the player is started, with the
// decoders and the cursor hooks, so that scenes play.
void LoadAssets(const char* libraryFile, const char* bufferFile) {
    globalZone = &MainMenu;
    int16_t status = MovieCall(kMovieInit, libraryFile, kRunnerRules.windowX,
                               kRunnerRules.windowBottom, &framesShown, bufferFile, 0);
    if (status != 0) FatalErrorFormat("Fatal Error %04X, Report to %s\n", uint16_t(status), "");
    FetchFont();
    videoModeSet = 1;
    libraryOpen = 1;
    const struct {
        int16_t type;
        FrameDecoder decoder;
    } decoders[] = {{kChunkRaw, DecodeRaw},         {kChunkRuns, DecodeRuns},
                    {kChunkRunsDouble, DecodeRunsDouble}, {kChunkRunsWide, DecodeRunsWide},
                    {kChunkMasks, DecodeMasks},     {kChunkMasksDouble, DecodeMasksDouble},
                    {kChunkMasksWide, DecodeMasksWide}};
    for (const auto& d : decoders) MovieCall(kMovieSetDecoder, d.decoder, d.type, 0, {}, {}, 0);
    MovieBeforeFrame = CursorBeforeFrame;
    MovieAfterFrame = CursorAfterFrame;
}
void CloseLibrary() { MovieCall(kMovieTerm, nullptr, 0, 0, {}, {}, 0); }
