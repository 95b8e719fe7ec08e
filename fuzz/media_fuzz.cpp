// A film or sound file of any container and codec FFmpeg reads, as `mmtool encode` and
// `assettool sound` take it: its pictures scaled for a film and its sound converted to the
// card's, a bounded part of each.
#include <cstdint>
#include <stdexcept>

#include "fuzz/support/fuzz_pc.h"
#include "tools/film/film_frames.h"
#include "tools/film/media_decoder.h"
#include "tools/film/sound_reader.h"

namespace {

// Enough to pass the decoders' start and a change midway; a longer input only repeats it.
constexpr int kMostFrames = 8;
constexpr size_t kMostSamples = 1 << 13;

void ReadPictures(const std::string& path) {
    try {
        VideoFrames frames(path, 32, 24, 15 * 256);
        FilmFrame frame;
        for (int i = 0; i < kMostFrames && frames.Next(frame); ++i) {
        }
    } catch (const std::runtime_error&) {
        // The tools' message for a film they cannot read.
    }
}

void ReadSound(const std::string& path) {
    try {
        // As assettool sound reads it, at the card's nominal 11000 Hz: the films' 11111 Hz has
        // the resampler build a filter of 11,111 phases, which halved the target's speed, and
        // the wav target reads that way already.
        SoundFileReader sound(path, 11000, true);
        uint8_t block[4096];
        size_t read = 0;
        while (read < kMostSamples && sound.Read(block, sizeof block) == sizeof block)
            read += sizeof block;
    } catch (const std::runtime_error&) {
        // The tools' message for a sound they cannot read.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MediaDecoder::SetVideoThreads(1);
    // No extension: FFmpeg finds the container by its content, as it does for any name.
    fuzz::WriteGameFile("media", fuzz::SplitInput(data, size, 1)[0]);
    const std::string path = fuzz::GameDir() + "/media";
    ReadPictures(path);
    ReadSound(path);
    return 0;
}
