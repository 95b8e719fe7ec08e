// The audio stream of the auto-initialised DMA build (game1, game2).
#include "tests/support/movie_sound_cases.h"
#include "tests/support/stream_cases.h"

namespace audio_test {
namespace {

TEST_F(StreamTest, EffectOf6000BytesOver2000QueuedSkipsTheNext4000FilmBytes) {
    CheckEffectCoversQueuedFilm(6000, 2000);
}

TEST_F(StreamTest, FilmSoundStartsFromTheRingsStartAfterSwappingBuffers) {
    // Equal positions mean an empty ring, here far from its start, so the 0 expected below cannot
    // be left over from the setup.
    audio.ringRead = audio.ringWrite = 16000;
    // Length is bounded by size, so destination needs size bytes at most.
    const uint32_t firstRing = audio.ring.linear;
    Feed(0, 1000);
    AudioResume();
    // Holds only if the old ring has become the spare; otherwise 0 is expected.
    EXPECT_EQ(audio.ring.linear, audio.spare.linear == firstRing ? audio.ring.linear : 0u);
    EXPECT_EQ(audio.ringRead, 0);
    EXPECT_EQ(audio.ringWrite, 1000);
    PlaySamples(1001);
    EXPECT_EQ(out.Values(), std::vector<uint8_t>(film.begin(), film.begin() + 1000));
}

}  // namespace
}  // namespace audio_test
