/*
 * A mixer is fed card samples and speaker changes stamped with virtual time, then rendered up to a
 * given moment, and the device samples that come out are counted and measured. Sound has to be put
 * in before the rendering passes its time, so each test feeds first and renders afterwards.
 */
#include "host/sound_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace host {
namespace {

using machine::kMillisecond;
using machine::kSecond;

// The card playing `value` at `hz` from `from` for `length`.
void Play(SoundMixer& mixer, uint8_t value, int hz, machine::Nanoseconds from,
          machine::Nanoseconds length) {
    // Whole nanoseconds: 11025 Hz gives 90702, the fraction being dropped.
    machine::Nanoseconds period = kSecond / hz;
    for (machine::Nanoseconds t = from; t < from + length; t += period) mixer.Sample(t, value, period);
}

TEST(SoundMixer, OneSecondOfCardSoundIsOneSecondOfDeviceSamples) {
    for (int rate : {44100, 48000}) {
        SoundMixer mixer(rate, 100);
        Play(mixer, 200, 11025, 0, kSecond);
        std::vector<int16_t> out;
        mixer.RenderUntil(kSecond / 2, out);
        mixer.RenderUntil(kSecond, out);
        EXPECT_EQ(out.size(), size_t(rate));
        // 200 lies 72 above the card's middle of 128, and full volume is 0.8 of the range: 0.8 *
        // 72 / 128 * 32767 is about 14745.
        EXPECT_NEAR(out[rate / 2], std::lround(0.8 * 72.0 / 128.0 * 32767), 2);
    }
}

TEST(SoundMixer, SilenceIsZeroAndTheEndOfASoundGlidesToIt) {
    SoundMixer mixer(48000, 100);
    Play(mixer, 128, 22050, 0, 100 * kMillisecond);  // the card's own silence
    Play(mixer, 255, 22050, 100 * kMillisecond, 100 * kMillisecond);
    std::vector<int16_t> out;
    mixer.RenderUntil(400 * kMillisecond, out);
    for (int i = 0; i < 4800; ++i) ASSERT_EQ(out[i], 0) << i;
    // After the last sample: no step larger than a small fraction of full scale, then zeros.
    const int end = 9600;
    // 480 samples are 10 ms at 48000 Hz, the time allowed for the glide.
    for (int i = end; i < end + 480; ++i) EXPECT_LE(std::abs(out[i] - out[i - 1]), 200) << i;
    for (size_t i = end + 480; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
}

TEST(SoundMixer, VolumeScalesAndTheSpeakerToneIsASquareWaveOfItsFrequency) {
    SoundMixer loud(48000, 100), quiet(48000, 25);
    for (SoundMixer* m : {&loud, &quiet}) {
        Play(*m, 255, 11025, 0, 50 * kMillisecond);
        m->Speaker(0, 1000);
    }
    std::vector<int16_t> a, b;
    loud.RenderUntil(kSecond, a);
    quiet.RenderUntil(kSecond, b);
    EXPECT_NEAR(b[1000], a[1000] / 4, 2);
    int rises = 0;
    // Starts after 100 ms, when the card's 50 ms are over and the tone swings around zero by
    // itself.
    for (size_t i = 48000 / 10 + 1; i < a.size(); ++i) rises += a[i - 1] < 0 && a[i] > 0;
    EXPECT_NEAR(rises, 900, 2);  // 0.9 s of a 1000 Hz tone
}

}  // namespace
}  // namespace host
