/*
 * Plays one movie to its end on an emulated PC, driving the player in a fixed order: init,
 * decoders, open, steps, term. The host file is first classed as a library or a single movie,
 * which decides the name that is opened. The player reports progress through a counter of shown
 * frames, and a change in it sends the current screen to the sink. A refusal at init or open
 * becomes an exception naming the file.
 */
#include "tools/film/movie_render.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include "audio/sound_settings.h"
#include "machine/hardware/vga.h"
#include "machine/pc.h"
#include "machine/standard_pc.h"
#include "movie/decoder_table.h"
#include "movie/frame_decoders.h"
#include "movie/movie_player.h"
#include "tools/film/movie_report.h"

namespace {

struct Installed {
    uint16_t type;
    FrameDecoder decoder;
};
// The decoders the game installs, by chunk type.
constexpr Installed kGameDecoders[] = {
    {kChunkRaw, DecodeRaw},
    {kChunkRuns, DecodeRuns},
    {kChunkRunsWide, DecodeRunsWide},
    {kChunkRunsDouble, DecodeRunsDouble},
    {kChunkMasks, DecodeMasks},
    {kChunkMasksWide, DecodeMasksWide},
    {kChunkMasksDouble, DecodeMasksDouble},
};

std::string Explain(int16_t result, const std::string& path, const std::string& movie) {
    switch (result) {
        case kMovieNotFound:
            return movie == path ? path + ": cannot be opened"
                                 : path + ": holds no movie named " + movie;
        case kMovieBadHeader:
            return path +
                   ": movie header, library directory or buffer table is missing, short or invalid";
        case kMovieNoMemory:
            return path + ": the stream buffer for its frame size does not fit in memory";
        case kMovieVideoFailed:
            return path + ": the movie window does not fit on the screen";
        // A code with no wording of its own is still reported, by number.
        default:
            return path + ": the player refused it with code " + std::to_string(result);
    }
}

// Holds one RGB buffer that each Grab overwrites, so a sink that keeps a picture must copy it
// before the next frame.
class Screen {
public:
    explicit Screen(machine::Machine& m) : m_(m) {}
    const uint8_t* Grab() {
        m_.vga()->ComposeNow().ToRgb24(rgb_.data());
        return rgb_.data();
    }

private:
    machine::Machine& m_;
    std::array<uint8_t, 320 * 200 * 3> rgb_{};
};

}  // namespace

void PlayThroughEngine(const RenderRequest& request, const FrameSink& sink) {
    std::filesystem::path path(request.file);
    // A bare file name has no parent path, so the game directory becomes "."; "films/a.mm" gives
    // "films" and "a.mm".
    std::string dir = path.has_parent_path() ? path.parent_path().string() : ".";
    std::string name = path.filename().string();
    bool library = IsLibrary(ReadFileBytes(request.file));
    if (library && !request.scene)
        throw std::runtime_error(request.file + ": is a library; name its entry with --scene");
    if (!library && request.scene)
        throw std::runtime_error(request.file +
                                 ": is a movie file, not a library: --scene does not apply");
    // Scene "intro" opens the entry "intro.mm"; a single movie is opened by its own file name.
    std::string movie = library ? *request.scene + ".mm" : name;

    machine::StandardPcConfig config;
    config.machine.timeMode = request.timeMode;
    config.machine.freeConventionalKb = request.freeConventionalKb;
    config.machine.gameDir = dir;
    config.machine.sound = request.sound;
    machine::Machine& m = machine::BuildStandardPc(config);
    // The sound card's settings as a game's configuration names the emulated card.
    const machine::DspWiring& card = config.soundBlaster.wiring;
    soundSettings = {card.base, uint16_t(card.irq), uint16_t(card.dma), 1};
    // The front end joins before the first player call, so it is in place for the first frame.
    if (request.attach) request.attach(m);
    Screen screen(m);

    int16_t result = MovieCall(kMovieInit, name.c_str(), request.windowX, request.bottomMargin,
                               nullptr, nullptr, 0);
    // Init has failed here, so no term call is made; after a failed open, term must still undo the
    // init.
    if (result != kMovieOk) throw std::runtime_error(Explain(result, request.file, name));
    for (const Installed& d : kGameDecoders)
        MovieCall(kMovieSetDecoder, d.decoder, int16_t(d.type), 0, nullptr, nullptr, 0);

    int32_t framesShown = 0;
    int32_t timeLeft = 0;
    result = MovieCall(kMovieOpen, movie.c_str(), request.windowX, request.bottomMargin,
                       &framesShown, &timeLeft, 0);
    if (result != kMovieOk) {
        MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0);
        throw std::runtime_error(Explain(result, request.file, movie));
    }
    // Open counts as showing frame 1. This number is kept here for the sink, apart from the
    // player's own counter.
    int frame = 1;
    if (sink) sink(frame, screen.Grab());
    for (;;) {
        int32_t before = framesShown;
        result = MovieCall(kMovieStep, nullptr, request.windowX, request.bottomMargin, &framesShown,
                           &timeLeft, 0);
        if (framesShown != before) {
            if (sink) sink(++frame, screen.Grab());
        } else if (result == kMovieOk) {
            machine::Idle();  // nothing due yet: let time pass
        }
        // Tested after the grab, so a step that shows a frame and also ends the movie still
        // delivers its picture.
        if (result != kMovieOk) break;
    }
    MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0);
}
