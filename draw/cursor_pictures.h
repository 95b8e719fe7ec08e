// The pictures and buffers the gun cursor, the bullet hole and the difficulty marker draw
// with; the asset loader fills them. Pictures are run lists; a null picture draws nothing.
#pragma once
#include <cstdint>

constexpr int kGunPictureSlots = 11;

extern const uint8_t* gunPictures[kGunPictureSlots];  // the frames of "gun.ani"
extern const uint8_t* holePicture;                    // frame 0 of "hole.ani"
extern const uint8_t* knifePicture;                   // frame 0 of "knife.ani"
// Plays the "blow.8b" sound of a new bullet hole; null plays nothing.
extern void (*BlowCue)();

// The cursor's save buffer ("saveimage2") and the marker's ("SaveForAni"). Each starts as an
// empty save, so that a hide before the first show puts nothing back.
void SetCursorSaveBuffer(uint8_t* buffer, uint32_t size);
void SetMarkerSaveBuffer(uint8_t* buffer, uint32_t size);

extern uint8_t* cursorSave;
extern uint32_t cursorSaveSize;
extern uint8_t* markerSave;
extern uint32_t markerSaveSize;
