// The demo games' sound, made here at build time from nothing but arithmetic: each film's
// track (wind, hoofbeats, rooms, the outlaws' shots, a short tune at the title and the end)
// and the sound effects. Spoken lines come from espeak-ng when asked for and installed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo/demo_game.h"
#include "tools/film/wav_sound.h"

// The card plays film sound and effects at this rate.
constexpr uint32_t kDemoSoundRate = 11000;

struct DemoVoice {
    // Spoken lines of the scenes that have one, made with espeak-ng; without it, none.
    bool speech = false;
};

// The track of a scene's film, as long as the film (kFilmStep frame numbers a frame) at the
// rate the card plays kDemoSoundRate at.
WavSound DemoFilmSound(const DemoScene& scene, const DemoVoice& voice);

struct DemoEffect {
    std::string name;
    std::vector<uint8_t> samples;  // 8-bit unsigned at kDemoSoundRate
};

// The ".8b" effects of the asset set, each short enough for the card's smallest effect
// buffer (4096 bytes, the first game's second build).
std::vector<DemoEffect> DemoEffects(const DemoVoice& voice);

// Whether espeak-ng can be run.
bool SpeechAvailable();
