// The audio stream on an emulated PC with a working card, set up as MovieInit and MovieOpen
// leave it (11000 Hz film sound, stream paused), then run in manual time so that a test
// says exactly how many samples play. Shared by the tests of both DMA builds.
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/audio_state.h"
#include "audio/audio_stream.h"
#include "tests/support/audio_pc.h"

namespace audio_test {

// 1,000,000 / (256 - 166) Hz.
constexpr Nanoseconds kSamplePeriod = 90 * machine::kMicrosecond;
constexpr uint8_t kEffectByte = 0x11;

// Bytes that name their position (an 8-byte window is as good as unique), and never the
// effects' byte.
inline std::vector<uint8_t> FilmSound(size_t n, uint32_t seed = 12345) {
    std::vector<uint8_t> bytes(n);
    uint32_t x = seed;
    for (uint8_t& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 23);
        if (b == kEffectByte) b = uint8_t(kEffectByte + 1);
    }
    return bytes;
}

class StreamTest : public AudioPcTest {
protected:
    void SetUp() override {
        Build();
        ASSERT_EQ(AudioInit(22), 1);
        AudioReset();
        m->SetTimeMode(machine::TimeMode::kManual);
        film = FilmSound(200000);
    }

    void PlaySamples(int n) { Wait(n * kSamplePeriod); }
    // Film bytes [from, from + n) into the ring; the ring must have room.
    void Feed(size_t from, size_t n) {
        ASSERT_EQ(AudioFeed(film.data() + from, uint16_t(n)), 1) << "at " << from;
    }
    void PlayEffect(uint16_t n) {
        std::vector<uint8_t> effect(n, kEffectByte);
        ASSERT_EQ(AudioPlayEffect(effect.data(), n), 1);
    }
    // Where the card's output from sample `at` on continues the film, or -1.
    long FilmIndexOfOutput(size_t at, size_t window = 8) const {
        std::vector<uint8_t> played = out.Values();
        if (at + window > played.size()) return -1;
        auto found = std::search(film.begin(), film.end(), played.begin() + long(at),
                                 played.begin() + long(at + window));
        return found == film.end() ? -1 : long(found - film.begin());
    }
    size_t EffectSamples() const {
        std::vector<uint8_t> played = out.Values();
        return size_t(std::count(played.begin(), played.end(), kEffectByte));
    }
    // Feeds the film a chunk at a time as soon as there is room, as the chunk interpreter
    // does, from film byte `from` until `total` bytes are in.
    void FeedAsTheMovieDoes(size_t from, size_t total, size_t chunk) {
        for (size_t fed = from; fed < total;) {
            uint16_t n = uint16_t(std::min(chunk, total - fed));
            if (AudioFeed(film.data() + fed, n)) {
                fed += n;
            } else {
                Wait(machine::kMillisecond);
            }
        }
    }
    // An effect that outlasts the film sound queued behind it: the queued bytes and as many
    // more as the effect outlasted them are dropped, and the film goes on in step after.
    void CheckEffectCoversQueuedFilm(uint16_t effectBytes, uint16_t queuedBytes) {
        AudioResume();
        PlayEffect(effectBytes);
        Feed(0, queuedBytes);
        PlaySamples(effectBytes + 1);
        EXPECT_EQ(audio.effectLength, 0);
        EXPECT_EQ(audio.ringCount, 0);
        EXPECT_EQ(audio.skipBytes, effectBytes - queuedBytes);
        Feed(queuedBytes, effectBytes - queuedBytes);  // the film time the effect covered
        EXPECT_EQ(audio.skipBytes, 0);
        EXPECT_EQ(audio.ringCount, 0);
        PlaySamples(50);
        EXPECT_EQ(out.played.size(), effectBytes);  // silent meanwhile
        Feed(effectBytes, 1000);
        PlaySamples(1001);
        std::vector<uint8_t> expected(effectBytes, kEffectByte);
        expected.insert(expected.end(), film.begin() + effectBytes,
                        film.begin() + effectBytes + 1000);
        EXPECT_EQ(out.Values(), expected);
    }

    std::vector<uint8_t> film;
};

}  // namespace audio_test
