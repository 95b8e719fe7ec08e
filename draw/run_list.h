// Run-list images: records of {16-bit length n, 16-bit offset y * 320 + x from the image's
// origin, n pixels}, ended by a length of 0. Overlay pictures, cursor frames and save-under
// buffers all have this form. A save buffer has exactly the records of its image and holds
// the screen bytes the image covered, then a 4-byte end record.
//
// Offsets are 16-bit and wrap within the segment, so a picture may reach above and left of
// its origin (offset 65536 - 321 is the pixel up and left of it). Pixels that fall outside
// the 320 x 200 picture of the segment are clipped: they are neither drawn nor saved (their
// place in a save buffer is kept but holds 0), so a picture at the edge shows the part that
// fits and nothing is written past the picture.
#pragma once
#include <cstdint>

// Bytes a save buffer for the image needs: the sum over its runs of n + 4, plus 4.
uint32_t RunListSaveSize(const uint8_t* image);

// Copies every run to the screen at (x, y) + its offset.
void DrawRunList(int16_t x, int16_t y, const uint8_t* list, uint16_t segment);

// Saves what each run will cover into `save`, then draws the run. An image whose save buffer
// would not fit in `saveCapacity` bytes is refused: nothing is drawn, the buffer gets only the
// end record (when it has room for one), and the result is -1; otherwise 0.
int16_t SaveAndDrawRunList(int16_t x, int16_t y, const uint8_t* image, uint8_t* save,
                           uint32_t saveCapacity, uint16_t segment);

// Keeps an image on top of a background that changed underneath (a film frame decoded under
// it): where a screen byte differs from the image's pixel, that byte is the new background;
// it goes into the save buffer and the pixel is drawn again. `save` is the buffer that
// SaveAndDrawRunList filled for this image; where its records stop matching the image's, the
// refresh stops.
void RefreshRunList(int16_t x, int16_t y, const uint8_t* image, uint8_t* save, uint16_t segment);
