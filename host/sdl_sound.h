// The card's output and the speaker's tone through an SDL audio device. The game's thread
// renders the sound up to the present at each retrace and hands it over through a ring;
// the device's thread only takes from the ring.
#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sample_ring.h"
#include "host/sound_mixer.h"

namespace host {

class SdlSound {
public:
    // Opens the default output device; without one gives null and the reason.
    static std::unique_ptr<SdlSound> Open(uint32_t volume, std::string* error);
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    machine::SoundSink& sink() { return *mixer_; }
    // Everything the machine sounded up to virtual time `now` goes to the device.
    void Update(machine::Nanoseconds now);
    void SetVolume(uint32_t volume) { mixer_->SetVolume(volume); }
    // A paused game sounds nothing: the device stops taking, and goes on where it was.
    void Pause(bool paused);

private:
    SdlSound() = default;
    // Sizes what depends on the device's rate and buffer.
    void Prepare(const SDL_AudioSpec& have, uint32_t volume);
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    std::optional<SoundMixer> mixer_;
    std::optional<SampleRing> ring_;
    std::vector<int16_t> chunk_;
    size_t cushion_ = 0;    // queued before the device starts taking, against gaps
    size_t maxQueued_ = 0;  // beyond this the sound would lag: the rest is left out
    bool started_ = false;
};

}  // namespace host
