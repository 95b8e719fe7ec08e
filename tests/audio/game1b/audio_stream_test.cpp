// The audio stream of the single-cycle DMA build (game1b).
#include "base/settings.h"
#include "tests/support/movie_sound_cases.h"
#include "tests/support/stream_cases.h"

namespace audio_test {
namespace {

TEST_F(StreamTest, EffectOf3000BytesOver1000QueuedSkipsTheNext2000FilmBytes) {
    CheckEffectCoversQueuedFilm(3000, 1000);
}

TEST_F(StreamTest, EffectsAreCutToTheSpareBuffer) {
    PlayEffect(6000);
    EXPECT_EQ(audio.effectLength, 4096);
    // Playing more samples than were kept shows that the cut tail is not heard: 6000 go out, 4096
    // of them from the effect.
    PlaySamples(6000);
    EXPECT_EQ(EffectSamples(), 4096u);
}

TEST_F(StreamTest, FilmBlocksEndAtTheRingsEndAndGoOnFromItsStart) {
    // Both positions start 384 bytes before offset 16384, where the ring ends, so the 1000 queued
    // bytes need two blocks: 384 up to the end, then 1000 - 384 = 616 from offset 0.
    audio.ringRead = audio.ringWrite = 16000;
    Feed(0, 1000);
    AudioResume();
    EXPECT_EQ(audio.blockLen, 384);
    PlaySamples(385);
    EXPECT_EQ(audio.ringRead, 0);
    EXPECT_EQ(audio.blockLen, 616);
    PlaySamples(620);
    EXPECT_EQ(out.Values(), std::vector<uint8_t>(film.begin(), film.begin() + 1000));
}

TEST_F(StreamTest, TimingQuirkOnACardThatNeedsNoneLosesNoFilmBytes) {
    timingQuirk = 1;
    Feed(0, 4000);
    AudioResume();
    FeedAsTheMovieDoes(4000, 30000, 1000);
    while (AudioBusy()) Wait(machine::kMillisecond);
    std::vector<uint8_t> played = out.Values();
    // The output may run on past the film, so only its first 30000 bytes are compared.
    ASSERT_GE(played.size(), 30000u);
    EXPECT_TRUE(std::equal(film.begin(), film.begin() + 30000, played.begin()));
}

}  // namespace
}  // namespace audio_test
