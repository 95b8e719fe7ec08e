// Behaviour of the audio stream that both DMA builds share; each build's test program
// includes these once.
#pragma once
#include <gtest/gtest.h>

#include "machine/hardware/pit.h"
#include "movie/movie_player.h"
#include "movie/playback_clock.h"
#include "tests/support/stream_fixture.h"

namespace audio_test {
namespace {

TEST_F(StreamTest, FedBytesComeOutInOrderWhileTheFeedKeepsUp) {
    Feed(0, 4000);
    AudioResume();
    FeedAsTheMovieDoes(4000, 60000, 1000);
    while (AudioBusy()) Wait(machine::kMillisecond);
    std::vector<uint8_t> played = out.Values();
    ASSERT_GE(played.size(), 60000u);
    auto mismatch = std::mismatch(film.begin(), film.begin() + 60000, played.begin());
    EXPECT_EQ(mismatch.first - film.begin(), 60000) << FilmIndexOfOutput(size_t(mismatch.second - played.begin()));
}

TEST_F(StreamTest, FullRingRefusesAChunkUntilBlocksHavePlayed) {
    for (size_t at = 0; at < kRingBytes; at += 1024) Feed(at, 1024);
    EXPECT_EQ(AudioFeed(film.data() + kRingBytes, 1), 0);
    AudioResume();
    PlaySamples(kMaxBlockBytes + 1);
    EXPECT_EQ(AudioFeed(film.data() + kRingBytes, 1), 1);
}

TEST_F(StreamTest, ChunkThatCannotFitBeforeTheEndWrapsToTheRingsStart) {
    audio.ringRead = audio.ringWrite = 16000;
    Feed(0, 1000);
    const uint8_t* ring = machine::HostPtr(audio.ring.ptr);
    EXPECT_EQ(std::memcmp(ring + 16000, film.data(), 384), 0);
    EXPECT_EQ(std::memcmp(ring, film.data() + 384, 616), 0);
    EXPECT_EQ(audio.ringWrite, 616);
    EXPECT_EQ(audio.ringCount, 1000);
}

TEST_F(StreamTest, ChunkLargerThanTheRingIsDroppedRatherThanWaitedFor) {
    std::vector<uint8_t> huge(kRingBytes + 1, 0x42);
    EXPECT_EQ(AudioFeed(huge.data(), uint16_t(huge.size())), 1);
    EXPECT_EQ(audio.ringCount, 0);
}

TEST_F(StreamTest, SilenceAfterTheRingRanDryMovesTheNextFrameByItsLength) {
    StartClock();
    MovieNextDue = 5000;
    AudioResume();
    Feed(0, 1000);
    while (!audio.stalled) PlaySamples(1);
    Wait(300 * machine::kMillisecond);
    Feed(1000, 1000);
    const double kUnitsIn300Ms = 0.3 * machine::Pit::kInputHz;
    EXPECT_NEAR(double(MovieNextDue - 5000), kUnitsIn300Ms, 200);
    EXPECT_EQ(audio.stalled, 0);
}

TEST_F(StreamTest, PausingDuringAnEffectKeepsTheEffectAndDiscountsOnlyUnpausedTime) {
    AudioResume();
    Feed(0, 8000);
    PlaySamples(100);
    PlayEffect(3000);
    PlaySamples(1000);
    AudioPause();
    PlaySamples(500);
    EXPECT_EQ(EffectSamples(), 1500u);  // the effect plays through the pause
    AudioResume();
    PlaySamples(1501);
    EXPECT_EQ(EffectSamples(), 3000u);
    PlaySamples(100);
    // Film time ran 1000 samples before the pause and 1500 after the resume.
    EXPECT_EQ(FilmIndexOfOutput(100 + 3000), 100 + 1000 + 1500);
}

TEST_F(StreamTest, EffectOverAResumedEffectKeepsTheFilmInStep) {
    Feed(0, 8000);
    PlayEffect(3000);  // while the film is paused
    PlaySamples(2500);
    AudioResume();
    PlaySamples(300);
    PlayEffect(1000);
    PlaySamples(1001);
    PlaySamples(100);
    EXPECT_EQ(audio.skipBytes, 0);
    // The film ran 300 samples under the first effect and 1000 under the second.
    EXPECT_EQ(FilmIndexOfOutput(2800 + 1000), 1300);
}

// Before many of the calls the card's line is made to request an interrupt, so that one is
// waiting when the call begins. An entry point that changes the ring with interrupts off
// takes it only as it ends, and does nothing after it; one that let it in at a port access
// in the middle would go on working (and spending time) after the handler.
TEST_F(StreamTest, CardNeverInterruptsTheMainProgramsRingSections) {
    m->SetTimeMode(machine::TimeMode::kFast);
    m->Out(0x21, uint8_t(m->In(0x21) | 0x01));  // no timer tick to work after the handler
    const uint8_t vector = 0x0F;
    const machine::FarPtr handler = m->mem().Vector(vector);
    bool inStreamCall = false;
    bool tookInCall = false;
    Nanoseconds handlerEnd = 0;
    int interrupts = 0;
    int inconsistent = 0;
    m->mem().SetVector(vector, machine::HandlerAddress(
                                   [&](machine::Regs& regs) {
                                       ++interrupts;
                                       bool consistent =
                                           audio.ringCount <= kRingBytes &&
                                           (audio.ringCount == kRingBytes ||
                                            (audio.ringRead + audio.ringCount) % kRingBytes ==
                                                audio.ringWrite);
                                       if (!consistent) ++inconsistent;
                                       m->CallFar(handler, regs);
                                       tookInCall = inStreamCall;
                                       handlerEnd = m->Now();
                                   },
                                   "test.wrapped_audio_interrupt"));
    int interruptedMidway = 0;
    auto call = [&](auto&& entry) {
        inStreamCall = true;
        tookInCall = false;
        auto result = entry();
        inStreamCall = false;
        if (tookInCall && m->Now() != handlerEnd) ++interruptedMidway;
        return result;
    };
    std::vector<uint8_t> effect(200, kEffectByte);
    uint32_t x = 1;
    auto next = [&](uint32_t n) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    size_t fed = 0;
    for (int step = 0; step < 3000; ++step) {
        uint16_t n = uint16_t(1 + next(300));
        if (next(2) == 0) m->pic().Raise(7);
        switch (next(10)) {
            case 0:
                call([&] { return AudioPlayEffect(effect.data(), uint16_t(1 + n % 200)); });
                break;
            case 1:
                call([] { return AudioPause(), 0; });
                break;
            case 2:
                call([] { return AudioResume(), 0; });
                break;
            case 3:
                if (n % 20 == 0) call([] { return AudioReset(), 0; });
                break;
            default:
                if (call([&] { return AudioFeed(film.data() + fed % 100000, n); })) fed += n;
        }
        Wait(machine::Nanoseconds(next(3000)) * machine::kMicrosecond);
    }
    EXPECT_GT(interrupts, 1000);
    EXPECT_EQ(interruptedMidway, 0);
    EXPECT_EQ(inconsistent, 0);
}

TEST(AudioStreamSetUp, OnlyTheTwoFilmSoundTypesAreAccepted) {
    machine::StandardPcConfig config;
    machine::BuildStandardPc(config);
    soundSettings = {0x220, 7, 1, 1};
    EXPECT_EQ(AudioInit(20), 0);
    EXPECT_EQ(audio.hasAudio, 0);
    EXPECT_EQ(AudioInit(21), 1);
    EXPECT_EQ(audio.sampleRate, 8000);
    EXPECT_EQ(audio.hasAudio, 1);
    // Both buffers are DMA-safe: neither crosses a 64 KB page.
    EXPECT_LE((audio.ring.linear & 0xFFFF) + audio.ringSize, 0x10000u);
    EXPECT_LE((audio.spare.linear & 0xFFFF) + audio.spareSize, 0x10000u);
}

TEST(AudioStreamSetUp, WithoutACardTheFilmPlaysSilently) {
    machine::StandardPcConfig config;
    config.soundBlaster.present = false;
    machine::BuildStandardPc(config);
    soundSettings = {0x220, 7, 1, 1};
    EXPECT_EQ(AudioInit(22), 0);
    AudioReset();
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(AudioFeed(bytes, 4), 1);
    EXPECT_EQ(AudioPlayEffect(bytes, 4), 0);
    EXPECT_EQ(AudioBusy(), 0);
    AudioShutdown();
}

TEST_F(StreamTest, ShutdownFreesTheBuffersOnce) {
    uint16_t largest = 0;
    machine::DosAllocMem(0xFFFF, &largest);
    AudioShutdown();
    uint16_t after = 0;
    machine::DosAllocMem(0xFFFF, &after);
    EXPECT_GE(after, largest + 1024);
    EXPECT_EQ(audio.hasAudio, 0);
    AudioShutdown();  // a second call finds nothing to undo
}

}  // namespace
}  // namespace audio_test
