#include "movie/frame_decoders.h"
void DecodeRuns(const uint8_t*, uint32_t) {}
void DecodeRunsWide(const uint8_t*, uint32_t) {}
void DecodeRunsDouble(const uint8_t*, uint32_t) {}
