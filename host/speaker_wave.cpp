#include "host/speaker_wave.h"

#include <cmath>

namespace host {

namespace {

// The speaker's wave stands a quarter of the card's full scale high.
constexpr float kSpeakerShare = 0.25f;

}  // namespace

float SpeakerWave::Mix(float card, machine::Nanoseconds t) {
    while (!coming_.empty() && coming_.front().from <= t) {
        tone_ = coming_.front();
        coming_.pop_front();
    }
    if (tone_.hz <= 0) return card;
    // Each tone starts high, as the channel's output does when its count is loaded.
    double cycles = double(t - tone_.from) * tone_.hz / double(machine::kSecond);
    return card + (cycles - std::floor(cycles) < 0.5 ? kSpeakerShare : -kSpeakerShare);
}

}  // namespace host
