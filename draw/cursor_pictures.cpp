/*
 * Shared globals that the drawing code reads, with setters that leave each accepted save buffer as
 * an empty run list.
 */
#include "draw/cursor_pictures.h"

#include <cstring>

const uint8_t* gunPictures[kGunPictureSlots] = {};
const uint8_t* holePicture = nullptr;
const uint8_t* knifePicture = nullptr;
void (*BlowCue)() = nullptr;

uint8_t* cursorSave = nullptr;
uint32_t cursorSaveSize = 0;
uint8_t* markerSave = nullptr;
uint32_t markerSaveSize = 0;

namespace {
constexpr uint32_t kEndRecordBytes = 4;

void Empty(uint8_t* buffer, uint32_t size) {
    // A zero length word ends a run list, so whatever follows these four bytes is not read.
    if (buffer && size >= kEndRecordBytes) std::memset(buffer, 0, kEndRecordBytes);
}
}  // namespace

void SetCursorSaveBuffer(uint8_t* buffer, uint32_t size) {
    Empty(buffer, size);
    // Null makes drawing skip a buffer too small for an end record.
    cursorSave = size >= kEndRecordBytes ? buffer : nullptr;
    cursorSaveSize = size;
}

void SetMarkerSaveBuffer(uint8_t* buffer, uint32_t size) {
    Empty(buffer, size);
    markerSave = size >= kEndRecordBytes ? buffer : nullptr;
    markerSaveSize = size;
}
