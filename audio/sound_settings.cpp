/*
 * Defines the shared card settings, starting at port 220h, IRQ 0, DMA 1.
 */
#include "audio/sound_settings.h"

SoundSettings soundSettings = {0x220, 0, 1, 1};
