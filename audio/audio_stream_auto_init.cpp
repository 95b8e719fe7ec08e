#include "audio/audio_stream.h"

// Until the card is driven, no film sound is accepted and effects are silent.
int16_t AudioInit(int16_t) { return 0; }
void AudioReset() {}
int16_t AudioFeed(const uint8_t*, uint16_t) { return 1; }
int16_t AudioPlayEffect(const uint8_t*, uint16_t) { return 0; }
void AudioPause() {}
void AudioResume() {}
int16_t AudioBusy() { return 0; }
void AudioShutdown() {}
