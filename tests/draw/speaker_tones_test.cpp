/*
 * Plays the beep and sweep tone lists on a machine with manual time, calling StepTones by hand and
 * reading the pitch back from the emulated timer chip. Each call works through the shared
 * currentTone pointer, which turns null once the list has ended.
 */
#include "draw/speaker_tones.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/hardware/pit.h"
#include "machine/machine.h"

namespace {

TEST(SpeakerTones, BeepSoundsAbout880HzForFiveUnitsThenFallsSilent) {
    machine::Machine m({machine::TimeMode::kManual});
    StartTones(kBeepTones);
    EXPECT_EQ(StepTones(&currentTone), 5);
    EXPECT_NEAR(m.pit().SpeakerFrequency(), 880.6, 0.5);
    EXPECT_EQ(StepTones(&currentTone), 0);
    EXPECT_EQ(currentTone, nullptr);
    EXPECT_EQ(m.pit().SpeakerFrequency(), 0.0);
    EXPECT_EQ(StepTones(&currentTone), 0);  // nothing left to play
}

TEST(SpeakerTones, SweepFallsFrom220HzTo20Hz) {
    machine::Machine m({machine::TimeMode::kManual});
    StartTones(kSweepTones);
    std::vector<int> heard;
    std::vector<int> durations;
    while (currentTone) {
        uint16_t duration = StepTones(&currentTone);
        // The step that ends the list starts no tone, so its zero must stay out of both lists.
        if (!currentTone) break;
        durations.push_back(duration);
        heard.push_back(int(m.pit().SpeakerFrequency() + 0.5));
    }
    EXPECT_EQ(heard, (std::vector<int>{220, 200, 160, 120, 80, 60, 40, 20}));
    EXPECT_EQ(durations, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 3}));
}

}  // namespace
