// Any picture the tools take in: a PNG through libpng (an indexed one keeps its palette and
// indexes exactly), anything else that FFmpeg reads (JPEG, BMP, GIF, TIFF, WebP, ...) as its
// first picture, in full colour.
#pragma once
#include <string>

#include "tools/assets/png_image.h"

// Throws std::runtime_error naming the file when it holds no picture, or one larger than
// kMaxPngSide either way.
PngImage ReadPicture(const std::string& path);
