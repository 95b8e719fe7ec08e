#include "movie/frame_decoders.h"
void DecodeMasks(const uint8_t*, uint32_t) {}
void DecodeMasksWide(const uint8_t*, uint32_t) {}
void DecodeMasksDouble(const uint8_t*, uint32_t) {}
