// The pictures and the save buffer of the shoot-out ops; the asset loader fills them. A null
// picture draws nothing.
#pragma once
#include <cstdint>

// Frames 0 (shoot-out armed) and 1 (draw) of "shootout.ani".
extern const uint8_t* shootoutPictures[2];
// What shoot-out frame 0 covered in the panel ("so_store").
extern uint8_t* shootoutSave;
extern uint32_t shootoutSaveSize;
