// The sound card's settings, from the configuration file's sixth line.
#pragma once
#include <cstdint>

struct SoundSettings {
    uint16_t port;  // I/O base; 0 means no sound card
    uint16_t irq;
    uint16_t dma;
    uint16_t type;
};

extern SoundSettings soundSettings;
