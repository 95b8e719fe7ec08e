// A PC with a game directory of its own, a recording DAC with a 70 Hz retrace, and helpers
// that write movie files for the player to read.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/pc.h"
#include "machine/port_device.h"
#include "movie/movie_player.h"
#include "movie/player_state.h"
#include "movie/stream_reader.h"
#include "tests/support/temp_dir.h"
#include "tools/film/movie_writer.h"

namespace movie_test {

// The DAC as the palette loader drives it, and an input status port whose retrace bit is
// set for the first 1.4 ms of every 70 Hz frame.
class RecordingDac final : public machine::PortDevice {
public:
    static constexpr machine::Nanoseconds kBlank = 1400 * machine::kMicrosecond;
    explicit RecordingDac(machine::Machine& m)
        : m_(m),
          dacPorts_(m.ClaimPorts({0x3C6, 0x3C9}, this)),
          statusPort_(m.ClaimPorts({0x3DA, 0x3DA}, this)) {}
    uint8_t Read(uint16_t port) override {
        if (port != 0x3DA) return 0xFF;
        return InRetrace() ? 0x08 : 0x00;
    }
    void Write(uint16_t port, uint8_t value) override {
        if (port == 0x3C8) {
            index_ = value;
            component_ = 0;
            ++loads;
            loadStarts.push_back(value);
        } else if (port == 0x3C9) {
            colours[index_ * 3 + component_] = value;
            if (!InRetrace()) ++writesOutsideRetrace;
            if (m_.InterruptFlag()) ++writesWithInterrupts;
            if (++component_ == 3) {
                component_ = 0;
                index_ = uint8_t(index_ + 1);
            }
        }
    }
    bool InRetrace() const { return m_.Now() % machine::kStandardPc.frame.retracePeriod < kBlank; }

    uint8_t colours[768] = {};
    int loads = 0;
    std::vector<uint8_t> loadStarts;
    int writesOutsideRetrace = 0;
    int writesWithInterrupts = 0;

private:
    machine::Machine& m_;
    machine::Claim dacPorts_;
    machine::Claim statusPort_;
    uint8_t index_ = 0;
    int component_ = 0;
};

// A raw frame whose every pixel tells frame and position apart.
inline Bytes RawFramePixels(int width, int height, int frame) {
    Bytes pixels(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(frame * 37 + i * 7 + 1);
    return pixels;
}

// A stream of `frames` raw frames (chunk type 2) after a full palette.
inline Bytes RawMovie(int width, int height, int frames, uint16_t rateCode = 0x000F) {
    MovieHeaderFields header;
    header.frameCount = uint16_t(frames);
    header.rateCode = rateCode;
    header.width = uint16_t(width);
    header.height = uint16_t(height);
    header.types = {2, 48};
    Bytes stream;
    AppendChunk(stream, 0, HeaderChunkData(header));
    uint8_t colours[768];
    for (int i = 0; i < 768; ++i) colours[i] = uint8_t(i % 64);
    AppendChunk(stream, 48, FullPaletteData(colours));
    for (int f = 0; f < frames; ++f) AppendChunk(stream, 2, RawFramePixels(width, height, f));
    return stream;
}

// A 16 x 16 film of raw frames (type 2) built chunk by chunk, with control over where a
// chunk lands in the ring: the header chunk is read apart, so the ring starts after it.
struct RingFilm {
    explicit RingFilm(std::vector<uint16_t> types) {
        MovieHeaderFields header;
        header.width = header.height = 16;
        header.types = std::move(types);
        AppendChunk(stream, 0, HeaderChunkData(header));
        ringStart = stream.size();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) AppendChunk(stream, 2, RawFramePixels(16, 16, frames++));
    }
    void Chunk(uint16_t type, const Bytes& data) { AppendChunk(stream, type, data); }
    // A skipped chunk that makes the next one start `offset` bytes into the ring.
    void PadTo(size_t offset) {
        size_t at = stream.size() - ringStart;
        Chunk(99, Bytes(offset - at - 6, 0x99));
    }
    Bytes stream;
    size_t ringStart = 0;
    int frames = 0;
};

// Stops the player and closes the files it keeps open, so that the next case starts afresh.
inline void StopPlayer() {
    MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0);
    if (player.movieHandle) machine::Fclose(player.movieHandle);
    if (player.bufferHandle) machine::Fclose(player.bufferHandle);
    player = PlayerState{};
    stream = StreamBuffer{};
}

// A PC of its own for one case of a table, with the player stopped before it goes.
struct FreshPc {
    explicit FreshPc(const std::string& dir) : m({machine::TimeMode::kFast, 600, dir}) {}
    ~FreshPc() { StopPlayer(); }
    machine::Machine m;
};

class MovieTest : public ::testing::Test {
protected:
    MovieTest()
        : m_({machine::TimeMode::kFast, 600, dir_.path().string()}), dac_(m_) {}
    ~MovieTest() override {
        if (machine::Machine::HasCurrent()) StopPlayer();
    }

    void Write(const std::string& name, const Bytes& bytes) {
        WriteFileBytes(dir_.File(name), bytes);
    }
    int16_t Init(const char* name, const char* bufferFile = nullptr, int16_t x = 56,
                 int16_t margin = 32) {
        return MovieCall(kMovieInit, name, x, margin, nullptr, bufferFile, 0);
    }
    int16_t Open(const char* name, int16_t flags = 0) {
        return MovieCall(kMovieOpen, name, 56, 32, &framesShown_, &timeLeft_, flags);
    }
    int16_t Step() { return MovieCall(kMovieStep, nullptr, 56, 32, &framesShown_, &timeLeft_, 0); }
    // Steps until the frame count moves or the movie ends; the last result.
    int16_t StepToNextFrame() {
        int32_t before = framesShown_;
        int16_t result = 0;
        while (result == 0 && framesShown_ == before) result = Step();
        return result;
    }
    // The screen's bytes of the window row `y`, from column `x`.
    Bytes ScreenRow(int x, int y, int width) {
        const uint8_t* row = machine::HostPtr(machine::FarPtr{0xA000, uint16_t(y * 320 + x)});
        return Bytes(row, row + width);
    }

    test_support::TempDir dir_;
    machine::Machine m_;
    RecordingDac dac_;
    int32_t framesShown_ = -1;
    int32_t timeLeft_ = -1;
};

}  // namespace movie_test
