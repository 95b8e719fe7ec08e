#include "host/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Room for the speaker's wave on top of the card's full scale.
constexpr float kHeadroom = 0.8f;
constexpr double kFadeSeconds = 0.004;  // the glide to silence after the card's last sample

}  // namespace

SoundMixer::SoundMixer(int deviceRate, uint32_t volume)
    : rate_(deviceRate) {
    SetVolume(volume);
}

void SoundMixer::Sample(machine::Nanoseconds at, uint8_t value, machine::Nanoseconds period) {
    card_.push_back({at, period, value});
}

machine::Nanoseconds SoundMixer::OutputTime(int64_t index) const {
    return machine::Nanoseconds(index) * machine::kSecond / rate_;
}

float SoundMixer::CardLevel(machine::Nanoseconds t) {
    // Samples whose successor has already begun are behind us.
    while (card_.size() >= 2 && card_[1].at <= t) card_.pop_front();
    if (!card_.empty() && card_.front().at <= t) {
        const CardSample& now = card_.front();
        float level = (float(now.value) - 128.0f) / 128.0f;
        if (card_.size() >= 2 && card_[1].at - now.at <= now.period + now.period / 2) {
            // Between two samples that follow each other: the straight line between them.
            float next = (float(card_[1].value) - 128.0f) / 128.0f;
            level += (next - level) * float(t - now.at) / float(card_[1].at - now.at);
            return level_ = level;
        }
        if (t < now.at + now.period) return level_ = level;
        card_.pop_front();  // the card went quiet after this one
    }
    float step = float(1.0 / (kFadeSeconds * rate_));
    level_ = level_ > 0 ? std::max(0.0f, level_ - step) : std::min(0.0f, level_ + step);
    return level_;
}

void SoundMixer::RenderUntil(machine::Nanoseconds until, std::vector<int16_t>& out) {
    for (; OutputTime(nextIndex_) < until; ++nextIndex_) {
        machine::Nanoseconds t = OutputTime(nextIndex_);
        float mixed = kHeadroom * speaker_.Mix(CardLevel(t), t) * gain_;
        out.push_back(int16_t(std::lround(std::clamp(mixed, -1.0f, 1.0f) * 32767.0f)));
    }
}

}  // namespace host
