// The film's sound ring and the sound effects, as the movie player and the game call them.
// Two builds stand side by side: auto-initialised DMA and single-cycle blocks.
#pragma once
#include <cstdint>

int16_t AudioInit(int16_t type);  // 1 accepted, 0 not
void AudioReset();
int16_t AudioFeed(const uint8_t* data, uint16_t length);        // 1 taken, 0 no room
int16_t AudioPlayEffect(const uint8_t* data, uint16_t length);  // 1 started, 0 no audio
void AudioPause();
void AudioResume();
int16_t AudioBusy();
void AudioShutdown();
