// The movie player's own state, shared by its modules (one instance for the program).
#pragma once
#include <cstdint>

#include "machine/libc/stdio.h"

struct PlayerState {
    int16_t isOpen;
    int16_t isPaused;
    uint16_t nextEntry;              // library entry the next "@" name opens
    machine::DosFile* movieHandle;   // the library, or the scene's own movie file
    machine::DosFile* bufferHandle;  // the optional buffer file; null when none
    int16_t windowX;
    int16_t bottomMargin;
    int32_t framesShown;

    // From the movie's header chunk.
    uint32_t frameCount;
    uint16_t rate;  // frames per second, 8.8 fixed point
    uint16_t videoMode;
    uint16_t width;
    uint16_t height;
    uint32_t msPerFrame;
    uint32_t framePeriod;  // clock units per frame
    int16_t audioType;     // the first audio chunk type the audio stream accepted
    int16_t hasAudio;

    int16_t pending;  // the chunk at the read position waits: a frame not due, refused audio
};

extern PlayerState player;
