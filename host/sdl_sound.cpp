/*
 * Moves sound from the game's thread to SDL's audio thread. Update renders into chunk_, pushes
 * what there is room for into the ring and starts the device once the cushion is queued; Callback
 * pops from the ring. Open has to run Prepare before that start, as Callback uses the ring
 * unchecked.
 */
#include "host/sdl_sound.h"

#include <algorithm>

#include "host/quiet_stderr.h"

namespace host {

namespace {

constexpr int kWantedRate = 48000;
constexpr int kBufferSamples = 256;  // about 5 ms a callback
// The sound is rendered a little behind the present, so the card's next sample is known
// for the interpolation.
constexpr machine::Nanoseconds kRenderBehind = 2 * machine::kMillisecond;
constexpr int kCushionMs = 12, kMaxQueuedMs = 35;

}  // namespace

std::unique_ptr<SdlSound> SdlSound::Open(uint32_t volume, std::string* error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlSound> sound(new SdlSound());
    SDL_AudioSpec want{}, have{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = Callback;
    want.userdata = sound.get();  // the callback runs only once the device is unpaused
    // Only the rate and the buffer size may differ from the request; SDL converts the rest, so
    // Callback can count on mono 16-bit samples.
    sound->device_ = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (sound->device_ == 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    sound->Prepare(have, volume);
    return sound;
}

void SdlSound::Prepare(const SDL_AudioSpec& have, uint32_t volume) {
    mixer_.emplace(have.freq, volume);
    // At 48000 Hz this is 1680 samples and the cushion 576; with a 256-sample buffer the ring gets
    // 1936.
    maxQueued_ = size_t(have.freq) * kMaxQueuedMs / 1000;
    cushion_ = size_t(have.freq) * kCushionMs / 1000;
    ring_.emplace(maxQueued_ + have.samples);
}

SdlSound::~SdlSound() {
    // Closing the device ends the callbacks before the ring they read is destroyed with the
    // members.
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlSound::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSound*>(self)->ring_->Pop(reinterpret_cast<int16_t*>(stream),
                                             size_t(bytes) / sizeof(int16_t));
}

void SdlSound::Pause(bool paused) {
    // Until Update has started the device, unpausing it here would skip the cushion.
    if (started_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlSound::Update(machine::Nanoseconds now) {
    chunk_.clear();
    mixer_->RenderUntil(now - kRenderBehind, chunk_);
    // The subtraction is unsigned, so a fuller queue has to give 0 and not wrap. Samples without
    // room are lost, as the next call clears chunk_.
    size_t room = maxQueued_ > ring_->Queued() ? maxQueued_ - ring_->Queued() : 0;
    ring_->Push(chunk_.data(), std::min(room, chunk_.size()));
    if (!started_ && ring_->Queued() >= cushion_) {
        SDL_PauseAudioDevice(device_, 0);
        started_ = true;
    }
}

}  // namespace host
